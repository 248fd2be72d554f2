#pragma once
// The chosen places on the base map (stage 53, into "mapbm"): a red dot for
// each, and a box with its name and local time placed by its justification
// code; the spot locations get a red dot ringed in yellow and the local time in
// their hover text. Labels show the minute in which the picture will be on show.
#include <string>

#include <QPoint>

#include "app/display/map_placement.h"
#include "platform/gui/picture.h"
#include "platform/system_time.h"

struct Layout;
class Tsettings;
struct TTimeLocation;

// The base map the labels go on: its extent, and whether the frame being built
// is for later display (true) or for immediate display after new settings.
struct LabelMap {
  MapExtent Extent;
  bool FrameComplete = true;
};

// The pixel of a place on a base map of that extent and height (rows count
// from the bottom).
QPoint MapPixelOf(const Tsettings& settings, const MapExtent& extent, int mapHeight, double latitude,
                  double longitude);

// The local time of a zone for a label: the clock tick's UTC date at
// `labelUtcHours` (whole minutes; hours of 24 and more fall on the next day),
// a minute earlier while the frame is not complete.
SystemTime PlaceLabelTime(const Tsettings& settings, int zoneIndex, double labelUtcHours, bool frameComplete);

// One place: its box of name and time (unless the settings hide labels) and its
// red dot at `pixel`.
void DrawPlaceLabel(Picture& target, QPoint pixel, const std::string& name, const TTimeLocation& place,
                    double labelUtcHours, bool frameComplete, const Layout& layout, const Tsettings& settings);

// Every selected spot location and location onto the base map `mapbm`, for UTC
// hour `labelUtcHours` (the clock's plus one minute). Places within 30 degrees
// of the date line are labelled again one map width over, so that a label
// cut by the edge shows on the other side. Sets the first line of each selected
// spot location's hover text.
void DrawPlaceLabels(Picture& mapbm, const Layout& layout, Tsettings& settings, const LabelMap& map,
                     double labelUtcHours);
