#pragma once
// Orthographic projection of the Earth about a centre point, onto a disc of radius
// DiscRadius: x to the east, y to the north of the centre. It maps points to the
// disc and back, traces circles about the centre (RimPoint, RingPoint) and gives
// great-circle bearings, since directions from the centre are kept. Angles are in
// degrees.

class Tortho {
 public:
  double OrthoCentreLon = 0;  // (-180, 180]
  double OrthoCentreLat = 0;
  double DiscRadius = 1;

  // A longitude below -180 gets 360 added, one above 180 loses 360.
  void SetCentre(double longitude, double latitude, double radius);

  // The plane point of a place; a place on the far hemisphere goes to the rim in the
  // same direction. False, with (0, 0), for a latitude outside -90..90.
  bool Forward(double latitude, double longitude, double& x, double& y) const;

  // The place under a plane point of the disc (longitude in [-180, 180]).
  void Inverse(double x, double y, double& latitude, double& longitude) const;
  // The same; (0, 0) and false for a plane point outside the disc.
  bool InverseChecked(double x, double y, double& latitude, double& longitude) const;

  // The initial great-circle bearing from one place to another, -180..180 from north
  // through east; 0 when a latitude lies outside -90..90, and 90 from a place to
  // itself. Leaves the projection centred on the first place with radius 100.
  double Bearing(double fromLatitude, double fromLongitude, double toLatitude, double toLongitude);

  // The places under the plane points (sin j, cos j) x DiscRadius (the rim, 90 degrees
  // from the centre) and (f sin j, f cos j) x DiscRadius (arcsin f degrees from the
  // centre), that is, in the direction of bearing j from the centre.
  void RimPoint(double j, double& latitude, double& longitude) const;
  void RingPoint(double f, double j, double& latitude, double& longitude) const;
};
