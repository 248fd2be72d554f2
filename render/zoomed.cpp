/*
 * Builds the zoomable view as a chain of pictures handed from step to step. SetView derives
 * degrees per pixel and the window's edges. DrawPictures decodes the day and lights pictures, the
 * graticule and lines go onto the base, and DrawZones paints the zone-index picture and an
 * optional tint copy. ChooseDay picks the day picture that steps 5 and 6 shade, and step 7 copies
 * it into the output. Symbols, clocks, arrows and places are drawn onto that output, and Finish
 * makes the final and shown pictures. Because each step reads what earlier ones left, the steps
 * must run in order.
 */
#include "render/zoomed.h"

#include <algorithm>
#include <cmath>
#include <exception>
#include <tuple>

#include <QCoreApplication>
#include <QCursor>
#include <QGuiApplication>
#include <QPainterPath>

#include "astro/angles.h"
#include "platform/messages.h"
#include "platform/os_file.h"
#include "platform/rounding.h"
#include "render/mix_colour.h"
#include "render/shadow.h"
#include "render/view_shading.h"

namespace {

const Colour kLightGrey = Colour::FromRgb(220, 220, 220);

// The point at a distance from a centre in the direction of a clock hand (degrees
// clockwise from twelve o'clock), in picture coordinates (y grows downwards).
QPointF AlongHand(QPointF centre, double angleDeg, double distance) {
  const double a = angleDeg * kDegToRad;
  // Angle 0 gives (0, -distance), straight up; 90 gives (distance, 0), to the right.
  return centre + QPointF(std::sin(a) * distance, -std::cos(a) * distance);
}

// A thin hand: a triangle from a base of the half-width across the centre to the tip.
std::vector<QPoint> Hand(QPointF centre, double angleDeg, double halfWidth, double length) {
  // Taken from the origin, so it is a pure offset across the hand; for angle 0 it is (halfWidth,
  // 0), making the base horizontal.
  const QPointF side = AlongHand(QPointF(0, 0), angleDeg + 90, halfWidth);
  const QPointF tip = AlongHand(centre, angleDeg, length);
  return {(centre + side).toPoint(), (centre - side).toPoint(), tip.toPoint()};
}

// Runs the steps with the busy pointer shown, where there is a pointer.
class BusyPointer {
 public:
  // Only a QGuiApplication has a pointer, so in a plain QCoreApplication neither the constructor
  // nor the destructor touches the cursor.
  BusyPointer() : shown_(qobject_cast<QGuiApplication*>(QCoreApplication::instance()) != nullptr) {
    if (shown_) QGuiApplication::setOverrideCursor(QCursor(Qt::WaitCursor));
  }
  ~BusyPointer() {
    if (shown_) QGuiApplication::restoreOverrideCursor();
  }
  // Not copyable, so the override cursor is restored exactly once.
  BusyPointer(const BusyPointer&) = delete;
  BusyPointer& operator=(const BusyPointer&) = delete;

 private:
  bool shown_;
};

std::string FileNameOf(const std::string& path) {
  const auto slash = path.find_last_of('/');
  // Only '/' splits the path: "maps/world.ncm" gives "world.ncm", and a path without a slash is
  // returned whole.
  return slash == std::string::npos ? path : path.substr(slash + 1);
}

}  // namespace

// sun_ is built from observer_, which the class declares first, so observer_ is already
// constructed.
Tzoomed::Tzoomed() : sun_(observer_) {
  observer_.SetLatitude(0);
  observer_.SetLongitude(0);
  strip_.HourTintStrength = 20;
}

Tzoomed::~Tzoomed() = default;

// --- set-up ---

void Tzoomed::SetMapWidth(int width) {
  // A negative width becomes 0; the height is half of it, rounded down, so 1921 gives 960.
  width_ = std::max(0, width);
  height_ = width_ / 2;
  // The other pictures are made by the steps.
  zoneIds_.Resize(width_, height_);
  zoneIds_.Fill(kWhite);
  for (Picture* p : {&viewBase_, &viewLights_, &viewTint_, &viewNight_, &viewOut_, &viewFinal_, &viewShown_})
    *p = Picture();
  strip_.SetWidth(width);
  // Nothing is painted until the steps reach Finish again at the new size.
  finished_ = false;
  // Recomputes the window for the new width with the same zoom and centre.
  SetView(ZoomPercent, CentreLatitude(), CentreLongitude());
}

bool Tzoomed::OpenPicture(TbitmapFile& picture, const std::string& fileName) {
  // Only a plain file: the decoder would wait for ever on a named pipe.
  if (!IsPlainFile(fileName)) {
    Report(FileNameOf(fileName) + ": the picture does not open");
    picture.Close();
    return false;
  }
  picture.Open(fileName);
  // A picture counts as open when it decodes: whole at a small size (from its
  // smallest overview) and at full size in its first and last pixel, so that a
  // truncated or garbled file is refused here rather than drawing nothing later.
  const int w = picture.Width, h = picture.Height;
  Picture probe(16, 8);
  Canvas canvas(probe);
  // The && stops at the first failure, so once one sample does not decode the later samples are
  // not drawn.
  const bool decodes = w > 0 && h > 0 && picture.PixelSizeX > 0 &&
                       picture.Draw(canvas, {0, 0, w, h}, {0, 0, 16, 8}) &&
                       picture.Draw(canvas, {0, 0, 1, 1}, {0, 0, 1, 1}) &&
                       picture.Draw(canvas, {w - 1, h - 1, w, h}, {0, 0, 1, 1});
  if (!decodes) {
    Report(FileNameOf(fileName) + ": the picture does not open");
    picture.Close();
  }
  return decodes;
}

// The flag is kept so that DrawPictures draws only pictures that opened.
bool Tzoomed::SetWorldFile(const std::string& fileName) { return worldOpen_ = OpenPicture(world_, fileName); }

bool Tzoomed::SetLightsFile(const std::string& fileName) { return lightsOpen_ = OpenPicture(lights_, fileName); }

void Tzoomed::SetLineFile(const std::string& fileName) {
  // The reader fills lineRecord_ on each Next; WalkView reads the chains from that record.
  lineReader_ = std::make_unique<ToldDra>(fileName, lineRecord_);
  if (!lineReader_->IsOpen()) {
    Report(FileNameOf(fileName) + ": the file does not open");
    lineReader_.reset();
  }
}

void Tzoomed::SetZoneFile(const std::string& fileName) {
  // Cleared first, so a file that fails to open leaves no names.
  zoneNames_.clear();
  zoneReader_ = std::make_unique<ToldDra>(fileName, zoneRecord_);
  if (!zoneReader_->IsOpen()) {
    Report(FileNameOf(fileName) + ": the file does not open");
    zoneReader_.reset();
    return;
  }
  while (zoneReader_->Next()) zoneNames_.push_back(zoneReader_->Identifier());
  // Sorting and removing duplicates lets DrawZones binary-search the names and use a name's
  // position as its pixel value in zoneIds_.
  std::sort(zoneNames_.begin(), zoneNames_.end());
  zoneNames_.erase(std::unique(zoneNames_.begin(), zoneNames_.end()), zoneNames_.end());
}

void Tzoomed::SetView(double zoomPercent, double centreLatitude, double centreLongitude) {
  const int W = Width(), H = Height();
  // Without a size the view is left as it was.
  if (W <= 0 || H <= 0) return;
  double z = std::isfinite(zoomPercent) ? std::clamp(zoomPercent, 100.0, kLargestZoom) : 100.0;
  double lat = std::isfinite(centreLatitude) ? centreLatitude : 0;
  double lon = std::isfinite(centreLongitude) ? centreLongitude : 0;
  // At 100 the view is 180 degrees tall (d = 360/W, H = W/2), so only a centre on the equator
  // fits.
  if (z == 100) lat = 0;
  // Wraps to the range -180..180: 190 gives -170.
  if (lon < -180 || lon > 180) lon = std::remainder(lon, 360.0);
  // For W = 1000 and z = 200, d = 0.36 × 100 / 200 = 0.18, so the view spans 180 by 90 degrees.
  const double d = 360.0 / W * 100 / z;
  ZoomPercent = z;
  DegreesPerPixel = d;
  ViewWest = lon - W * d / 2;
  ViewEast = lon + W * d / 2;
  ViewSouth = lat - H * d / 2;
  ViewNorth = lat + H * d / 2;
  // The window is shifted rather than shrunk, keeping its height of H × d.
  if (ViewSouth < -90) {
    ViewSouth = -90;
    ViewNorth = -90 + H * d;
  }
  if (ViewNorth > 90) {
    ViewNorth = 90;
    ViewSouth = 90 - H * d;
  }
  strip_.StripWest = ViewWest;
  strip_.StripEast = ViewEast;
  strip_.StripDegreesPerPixel = d;
}

void Tzoomed::SetTime(const SystemTime& utc) {
  strip_.StripTime = utc;
  double lat, lon;
  // false gives the point below the Sun and true the point below the Moon, in degrees, stored here
  // in radians.
  SubPointAt(observer_, sun_, utc, false, lat, lon);
  SunLatitude = lat * kDegToRad;
  SunLongitude = lon * kDegToRad;
  SubPointAt(observer_, sun_, utc, true, lat, lon);
  MoonLatitude = lat * kDegToRad;
  MoonLongitude = lon * kDegToRad;
}

// --- places ---

int Tzoomed::AddPlace(const std::string& name, double latitude, double longitude) {
  Tplace place;
  place.Name = name;
  place.Latitude = latitude;
  place.Longitude = longitude;
  places_.push_back(std::move(place));
  return PlaceCount() - 1;
}

int Tzoomed::AddPlace(const std::string& name, const TTimeLocation& location, const Ttz& zoneRules) {
  const int index = AddPlace(name, location.Latitude, location.Longitude);
  Tplace& place = places_[index];
  place.Justify = location.Justify;
  place.ZoneIndex = location.ZoneIndex;
  place.ZoneId = location.ZoneId;
  place.ZoneRules = zoneRules;
  return index;
}

Tplace* Tzoomed::PlaceByIndex(int index) {
  return index >= 0 && index < PlaceCount() ? &places_[index] : nullptr;
}

int Tzoomed::PlaceAt(int x, int y) const {
  for (int i = 0; i < PlaceCount(); ++i)
    if (std::abs(places_[i].HitX - x) < 5 && std::abs(places_[i].HitY - y) < 5) return i;
  return -1;
}

// --- geometry ---

QPoint Tzoomed::GeoToView(double latitude, double longitude) const {
  // DegreesPerPixel stays 0 until SetView succeeds; the negated test also turns away NaN.
  if (!(DegreesPerPixel > 0)) return QPoint(0, 0);
  // With ViewWest -180 and d 0.36, longitude 0 lands at x = 500.
  return QPoint(ViewPixel((longitude - ViewWest) / DegreesPerPixel), ViewPixel((ViewNorth - latitude) / DegreesPerPixel));
}

void Tzoomed::ViewToGeo(int x, int y, double& latitude, double& longitude) const {
  // No rounding: the result is the geographic point of the pixel's top-left corner.
  longitude = ViewWest + DegreesPerPixel * x;
  latitude = ViewNorth - DegreesPerPixel * y;
}

// --- steps ---

void Tzoomed::RunStep(int step) {
  try {
    Step(step);
  } catch (const std::exception& e) {
    // The message always names the step; the exception's text is added only in DebugMode.
    ShowMessage(DebugMode ? std::to_string(step) + ": " + e.what() : std::to_string(step));
  } catch (...) {
    ShowMessage(std::to_string(step));
  }
}

void Tzoomed::RunAllSteps() {
  BusyPointer busy;
  // Every number is run; numbers without a case in Step do nothing.
  for (int step = kFirstStep; step <= kLastStep; ++step) RunStep(step);
}

void Tzoomed::Step(int step) {
  // No step runs before a sized view exists.
  if (Width() <= 0 || Height() <= 0 || !(DegreesPerPixel > 0)) return;
  const ViewWindow view{ViewNorth, ViewWest, DegreesPerPixel};
  switch (step) {
    case -10: DrawPictures(); break;
    case -9: DrawGraticule(); break;
    case -7: DrawLines(); break;
    case 1: DrawZones(); break;
    case 4: ChooseDay(); break;
    case 5:
      MakeNightImage(*viewDay_, viewLights_, viewNight_, LightsStrength, MoonlightStrength, WithLights, view,
                     MoonLatitude, MoonLongitude);
      // Released: no later step reads the lights.
      viewLights_ = Picture();
      break;
    case 6:
      TwilightRings(*viewDay_, viewNight_, ZoomPercent, view, SunLatitude, SunLongitude);
      viewNight_ = Picture();  // needed again only in the next rebuild
      break;
    case 7:
      // viewDay_ points at viewTint_ or viewBase_, both released here, so it must not be read
      // again until ChooseDay runs in the next rebuild.
      viewOut_ = *viewDay_;
      viewTint_ = Picture();
      viewBase_ = Picture();
      break;
    case 9: DrawSymbols(); break;
    case 10:
      if (ZoomPercent == 100) DrawMeridianClocks();
      break;
    case 11:
      if (Interactive) DrawArrows();
      break;
    case 12: DrawPlaces(); break;
    case 13:
      strip_.DrawStrip();
      // Copies the previous Finish's picture, dropping any label that HitTest drew on the shown
      // view.
      viewShown_ = viewFinal_;
      break;
    case 14:
      Finish();
      if (OnViewDrawn) OnViewDrawn();
      break;
    default: break;
  }
}

void Tzoomed::DrawPictures() {
  const QRect whole(0, 0, Width(), Height());
  // Resized only when the size differs; the black fill stays wherever no picture covers the view.
  if (viewBase_.Rect() != whole) viewBase_.Resize(Width(), Height());
  viewBase_.Fill(kBlack);
  // The lights picture exists only while there are lights.
  if (lightsOpen_ && viewLights_.Rect() != whole) viewLights_.Resize(Width(), Height());
  if (!lightsOpen_) viewLights_ = Picture();
  viewLights_.Fill(kBlack);
  // Where the view reaches past 180 degrees, the other end of the world continues it.
  for (const auto& [picture, target, open] :
       {std::tuple{&world_, &viewBase_, worldOpen_}, std::tuple{&lights_, &viewLights_, lightsOpen_}}) {
    if (!open) continue;
    // The results are combined with &=, so a failure in any of the two or three windows is
    // reported.
    bool decoded = DrawWindow(*picture, *target, ViewWest, ViewNorth, ViewEast, ViewSouth);
    // For ViewWest -200, the second window starts at 160 and fills the part west of -180 from the
    // picture's eastern end.
    if (ViewWest < -180) decoded &= DrawWindow(*picture, *target, ViewWest + 360, ViewNorth, ViewEast + 360, ViewSouth);
    if (ViewEast > 180) decoded &= DrawWindow(*picture, *target, ViewWest - 360, ViewNorth, ViewEast - 360, ViewSouth);
    if (!decoded) Report(FileNameOf(picture->FileName) + ": a part of the picture does not decode");
  }
}

bool Tzoomed::DrawWindow(TbitmapFile& picture, Picture& target, double west, double north, double east,
                         double south) {
  const double size = picture.PixelSizeX;
  if (!(size > 0) || target.IsEmpty()) return false;
  // The window in picture pixels, as real edges.
  const double left = (west - picture.West) / size, top = (picture.North - north) / size;
  const double right = (east - picture.West) / size, bottom = (picture.North - south) / size;
  if (!(right > left) || !(bottom > top)) return false;
  // A window wholly outside the picture decodes nothing but is not a failure.
  if (right <= 0 || bottom <= 0 || left >= picture.Width || top >= picture.Height) return true;  // none of it shows
  // Whole picture pixels that cover the window, inside the picture, and where
  // their edges fall on the target: the picture lies exactly under the lines.
  const double l = std::max(std::floor(left), 0.0), t = std::max(std::floor(top), 0.0);
  const double r = std::min(std::ceil(right), static_cast<double>(picture.Width));
  const double b = std::min(std::ceil(bottom), static_cast<double>(picture.Height));
  const double xScale = target.Width() / (right - left), yScale = target.Height() / (bottom - top);
  // Where the whole-pixel edges land on the target: left 900.4 with l = 900 puts the first edge at
  // -0.4 × xScale, just off the target.
  const double edges[] = {(l - left) * xScale, (t - top) * yScale, (r - left) * xScale, (b - top) * yScale};
  for (double e : edges)
    if (!(std::fabs(e) < 1e8)) return false;  // beyond any view
  Canvas canvas(target);
  return picture.Draw(canvas, {static_cast<int>(l), static_cast<int>(t), static_cast<int>(r), static_cast<int>(b)},
                      {ViewPixel(edges[0]), ViewPixel(edges[1]), ViewPixel(edges[2]), ViewPixel(edges[3])});
}

void Tzoomed::DrawGraticule() {
  const int W = Width(), H = Height();
  const double d = DegreesPerPixel;
  // viewNight_ serves as a scratch copy here; step 5 makes it again.
  viewNight_ = viewBase_;
  Canvas scratch(viewNight_);
  const Pen grey{MixColour(kWhite, kBlack, 60)};
  // Trunc rounds toward zero: ViewWest -200 starts at -195, then every 15 degrees.
  for (double lon = Trunc(ViewWest / 15) * 15.0; lon < ViewEast; lon += 15) {
    const int x = ViewPixel((lon - ViewWest) / d);
    scratch.Line(QPoint(x, 0), QPoint(x, H), grey);
  }
  for (double lat = Trunc(ViewSouth / 15) * 15.0; lat < ViewNorth; lat += 15) {
    const int y = ViewPixel((ViewNorth - lat) / d);
    // The equator is drawn in red.
    scratch.Line(QPoint(0, y), QPoint(W, y), lat == 0 ? Pen{kRed} : grey);
  }
  const Pen dotted{kYellow, 1, true};
  // The tropics and polar circles, drawn dotted.
  for (double lat : {-66.5, -23.5, 23.5, 66.5}) {
    const int y = ViewPixel((ViewNorth - lat) / d);
    scratch.Line(QPoint(0, y), QPoint(W, y), dotted);
  }
  // Blended back at 50, so the lines show at half strength over the base.
  Canvas(viewBase_).Blend(viewNight_, viewNight_.Rect(), viewBase_.Rect(), 50);
}

std::optional<QPoint> Tzoomed::VisiblePoint(double latitude, double longitude) const {
  // Tries this world, then the copies to the west and east; the first one inside the picture is
  // returned.
  for (const double offset : {0.0, -360.0, 360.0}) {
    const QPoint p = GeoToView(latitude, longitude + offset);
    if (p.x() >= 0 && p.y() >= 0 && p.x() < Width() && p.y() < Height()) return p;
  }
  return std::nullopt;
}

void Tzoomed::WalkView(ToldDra& reader, const shapeRec& record, const std::function<void(const std::vector<std::vector<QPoint>>&)>& draw) {
  std::vector<std::vector<QPoint>> outlines;
  for (double offset : {0.0, -360.0, 360.0}) {
    // The records of this world that the view shows, in the reader's longitudes.
    const double west = std::max(ViewWest - offset, -180.0), east = std::min(ViewEast - offset, 180.0);
    if (offset != 0 && west >= east) continue;
    // Rewound each pass, since Next moves the reader forward.
    reader.Rewind();
    while (reader.Next(offset != 0 ? west : ViewWest, ViewSouth, offset != 0 ? east : ViewEast, ViewNorth)) {
      outlines.clear();
      for (const Txyvalues& chain : record.chains) {
        if (chain.empty()) continue;
        std::vector<QPoint>& outline = outlines.emplace_back();
        outline.reserve(chain.size());
        for (const Txy& p : chain) outline.push_back(GeoToView(p.y, p.x + offset));
      }
      if (!outlines.empty()) draw(outlines);
    }
  }
}

void Tzoomed::DrawLines() {
  if (!lineReader_) return;
  Canvas canvas(viewBase_);
  const Pen pen{kLightGrey};
  WalkView(*lineReader_, lineRecord_, [&](const std::vector<std::vector<QPoint>>& outlines) {
    for (const auto& outline : outlines) canvas.Polyline(outline, pen);
  });
}

void Tzoomed::DrawZones() {
  zoneIds_.Fill(kWhite);
  // The tinted picture is made only when it will be used (ChooseDay).
  const bool tinting = ZoneTintStrength >= 1 && OnZoneTime;
  // The tint copy exists only when ChooseDay will use it; otherwise it is emptied.
  viewTint_ = tinting ? viewBase_ : Picture();
  // The cache lasts one zone step, so each zone's time is asked for once per rebuild.
  zoneColours_.clear();
  if (!zoneReader_) return;
  Canvas ids(zoneIds_), tint(viewTint_);
  WalkView(*zoneReader_, zoneRecord_, [&](const std::vector<std::vector<QPoint>>& outlines) {
    QPainterPath path;
    path.setFillRule(Qt::OddEvenFill);
    for (const auto& outline : outlines) {
      path.addPolygon(QPolygonF(QPolygon(QList<QPoint>(outline.begin(), outline.end()))));
      path.closeSubpath();
    }
    const std::string& id = zoneReader_->Identifier();
    const auto found = std::lower_bound(zoneNames_.begin(), zoneNames_.end(), id);
    // An identifier that is not in zoneNames_ is painted white in the id picture.
    if (found == zoneNames_.end() || *found != id) {
      ids.FillPath(path, kWhite);
      return;
    }
    // The pixel value is the name's index; ZoneIdAt reads it back.
    ids.FillPath(path, Colour{static_cast<std::uint32_t>(found - zoneNames_.begin())});
    // Antarctica keeps its id but gets no tint.
    if (!tinting || id == "ANT") return;
    auto colour = zoneColours_.find(id);
    if (colour == zoneColours_.end()) colour = zoneColours_.emplace(id, ZoneColour(id)).first;
    tint.FillPath(path, colour->second);
  });
}

Colour Tzoomed::ZoneColour(const std::string& zoneId) {
  return OnZoneTime ? Tstrip::HourColour(OnZoneTime(zoneId)) : kRed;
}

void Tzoomed::ChooseDay() {
  // The size check makes sure the tint copy was taken from this rebuild's base.
  if (ZoneTintStrength >= 1 && OnZoneTime && viewTint_.Rect() == viewBase_.Rect()) {
    // The base is blended over the tint by 100 − ZoneTintStrength: 20 gives 80.
    Canvas(viewTint_).Blend(viewBase_, viewBase_.Rect(), viewTint_.Rect(), 100 - ZoneTintStrength);
    viewDay_ = &viewTint_;
  } else {
    viewDay_ = &viewBase_;
  }
}

void Tzoomed::DrawSymbols() {
  Canvas canvas(viewOut_);
  const TextFont font = ArialOfPoints(8);
  // Half a degree in pixels, at least 3: with d 0.36 it is about 1.4, so 3 is used.
  const int r = std::max(3, ViewPixel(0.5 / DegreesPerPixel));
  const struct {
    double lat, lon;
    Colour colour;
    const std::string& name;
  } bodies[] = {{SunLatitude, SunLongitude, kYellow, SunName}, {MoonLatitude, MoonLongitude, kWhite, MoonName}};
  for (const auto& body : bodies)
    for (double offset : {0.0, 360.0, -360.0}) {
      const QPoint at = GeoToView(body.lat * kRadToDeg, body.lon * kRadToDeg + offset);
      canvas.Disc(at, r, body.colour);
      canvas.Text(QPoint(at.x(), at.y() + r + 2), body.name, font, body.colour, HAlign::Centre);
    }
}

void Tzoomed::DrawMeridianClocks() {
  // From Trunc(ViewWest / 60) × 60 up to and including ViewEast: the whole world gives seven
  // clocks, from -180 to 180.
  for (double lon = Trunc(ViewWest / 60) * 60.0; lon <= ViewEast; lon += 60) DrawMeridianClock(lon);
}

void Tzoomed::DrawMeridianClock(double longitude) {
  const double d = DegreesPerPixel;
  // Local mean time on the clock's twelve hours.
  double h = longitude / 15 + UniversalTime();
  // Folds the hour into 0..24, then onto 12 hours: longitude -60 at UT 2.5 gives -1.5, then 22.5,
  // then 10.5.
  if (h < 0) h += 24;
  if (h > 24) h -= 24;
  if (h > 12) h -= 12;
  const int p = ViewPixel(8 / d);
  // A clock 8 degrees in radius is skipped when that is under a pixel.
  if (p < 1) return;
  const int x = ViewPixel((longitude - ViewWest) / d), y = Height() - ViewPixel(14 / d);
  const QRect under(x - p, y - p, 2 * p, 2 * p);
  Picture face(2 * p, 2 * p);
  Canvas canvas(face);
  // The map under the clock is copied in first, so the 50 blend shows the face over the map.
  canvas.Copy(viewOut_, under, QPoint(0, 0));
  canvas.Ellipse(face.Rect(), Pen{kSilver}, kNavy);
  const QPointF centre(p, p);
  for (int i = 0; i < 12; ++i)
    canvas.Line(AlongHand(centre, i * 30, 0.8 * p).toPoint(), AlongHand(centre, i * 30, p).toPoint(), Pen{kSilver});
  // The hands are outlined in their colour, so the thinnest still shows.
  canvas.Polygon(Hand(centre, (h - std::floor(h)) * 60 * 6, 0.02 * p, 0.9 * p), Pen{kSilver}, kSilver);
  // The hour hand turns 30 degrees per hour: 10.5 gives 315.
  canvas.Polygon(Hand(centre, h * 30, 0.03 * p, 0.6 * p), Pen{kWhite}, kWhite);
  Canvas(viewOut_).Blend(face, face.Rect(), under, 50);
}

void Tzoomed::DrawArrows() {
  const int W = Width(), H = Height(), a = 10;
  Canvas canvas(viewOut_);
  const Pen outline{kBlack};
  auto arrow = [&](std::vector<QPoint> points) { canvas.Polygon(points, outline, kRed); };
  arrow({{4, H / 2}, {a + 4, H / 2 + a}, {a + 4, H / 2 - a}});
  arrow({{W - 4, H / 2}, {W - a - 4, H / 2 + a}, {W - a - 4, H / 2 - a}});
  // The up and down arrows are drawn only where the view can still move; StateAt checks the same
  // conditions.
  if (ViewSouth > -90) arrow({{W / 2, H - 4}, {W / 2 - a, H - a - 4}, {W / 2 + a, H - a - 4}});
  if (ViewNorth < 90) arrow({{W / 2, 4}, {W / 2 - a, a + 4}, {W / 2 + a, a + 4}});
}

void Tzoomed::DrawPlaces() {
  const double d = DegreesPerPixel;
  for (Tplace& place : places_) {
    if (OnDrawLabel) {
      place.LabelCanvas = &viewOut_;
      place.LabelY = ViewPixel((ViewNorth - place.Latitude) / d);
      // Drawn in all three worlds; offset 0 comes last, so LabelX keeps this world's pixel for
      // HitTest.
      for (double offset : {-360.0, 360.0, 0.0}) {
        place.LabelX = ViewPixel((place.Longitude - ViewWest + offset) / d);
        OnDrawLabel(place, viewOut_, QPoint(place.LabelX, place.LabelY));
      }
    }
    // The pointer finds the place where the view shows it, in this world or the next.
    QPoint hit = GeoToView(place.Latitude, place.Longitude);
    for (double offset : {-360.0, 360.0})
      if (hit.x() < 0 || hit.x() >= Width()) {
        const QPoint other = GeoToView(place.Latitude, place.Longitude + offset);
        if (other.x() >= 0 && other.x() < Width()) hit = other;
      }
    place.HitX = hit.x();
    place.HitY = hit.y();
  }
}

void Tzoomed::Finish() {
  const int W = Width(), H = Height();
  // viewOut_ is left untouched, so Finish can run again after a corner text changes.
  viewFinal_ = viewOut_;
  Canvas canvas(viewFinal_);
  const TextFont font = ArialOfPoints(8);
  if (!HintText.empty()) canvas.Text(QPoint(4, H - 16), HintText, font, kBlack);
  if (!TopLeftText.empty()) canvas.Text(QPoint(4, 2), TopLeftText, font, TextColour);
  if (!TopRightText.empty()) canvas.Text(QPoint(W - 4, 2), TopRightText, font, TextColour, HAlign::Right);
  viewShown_ = viewFinal_;
  finished_ = true;
}

void Tzoomed::PaintView(Canvas& canvas, int x, int y) const {
  if (!finished_) return;
  canvas.Copy(strip_.Image(), strip_.Image().Rect(), QPoint(x, y));
  // The view goes below the strip, offset by the strip's height.
  canvas.Copy(viewShown_, viewShown_.Rect(), QPoint(x, y + strip_.GetStripHeight()));
}

// --- pointer ---

int Tzoomed::StateAt(int x, int y, int* place) const {
  // Reset first, so a caller never keeps an earlier place.
  if (place) *place = -1;
  if (!Interactive) return kNothing;
  const int W = Width(), H = Height();
  const bool middleRows = y >= H / 2 - 10 && y <= H / 2 + 10;
  const bool middleColumns = x >= W / 2 - 10 && x <= W / 2 + 10;
  // The same areas DrawArrows uses: rows H/2 ± 10, and columns 4..14 on the left and W−14..W on
  // the right.
  if (middleRows && x >= W - 14 && x <= W) return kRightArrow;
  if (middleRows && x >= 4 && x <= 14) return kLeftArrow;
  if (ViewSouth > -90 && middleColumns && y >= H - 14 && y <= H) return kBottomArrow;
  if (ViewNorth < 90 && middleColumns && y >= 0 && y <= 14) return kTopArrow;
  // Places are tested after the arrows, so an arrow wins where they overlap.
  const int found = PlaceAt(x, y);
  if (found < 0) return kNothing;
  if (place) *place = found;
  return kPlace;
}

int Tzoomed::HitTest(int x, int y) {
  hovered_ = StateAt(x, y, &hoveredPlace_);
  if (hovered_ == kPlace && finished_ && OnDrawLabel) {
    Tplace& place = places_[hoveredPlace_];
    place.LabelCanvas = &viewShown_;
    // Redrawn on the shown view at the label pixel stored by DrawPlaces; the next Finish or step
    // 13 copies over it.
    OnDrawLabel(place, viewShown_, QPoint(place.LabelX, place.LabelY));
  }
  return hovered_;
}

void Tzoomed::Click(int x, int y) {
  const int state = StateAt(x, y, nullptr);
  if (!Interactive || state == kPlace) return;
  if (state != kNothing) {
    Move(state);
    return;
  }
  const double d = DegreesPerPixel;
  // SetView clamps the doubled zoom, so at kLargestZoom a click only moves the centre to the
  // clicked point.
  SetView(2 * ZoomPercent, ViewNorth - y * d, ViewWest + x * d);
  RunAllSteps();
}

void Tzoomed::Move(int arrow) {
  const double z = ZoomPercent, d = DegreesPerPixel;
  // A quarter of the view in degrees: W = 1000 at zoom 100 gives 90 across.
  const double quarterHeight = Height() * d / 4, quarterWidth = Width() * d / 4;
  switch (arrow) {
    case kBottomArrow: SetView(z, CentreLatitude() - quarterHeight, CentreLongitude()); break;
    case kTopArrow: SetView(z, CentreLatitude() + quarterHeight, CentreLongitude()); break;
    case kRightArrow: SetView(z, CentreLatitude(), CentreLongitude() + quarterWidth); break;
    case kLeftArrow: SetView(z, CentreLatitude(), CentreLongitude() - quarterWidth); break;
    // An unknown arrow does not rebuild the view.
    default: return;
  }
  RunAllSteps();
}

void Tzoomed::ZoomAt(double latitude, double longitude, double factor) {
  SetView(ZoomPercent * factor, latitude, longitude);
  RunAllSteps();
}

std::string Tzoomed::ZoneIdAt(int x, int y) const {
  if (!zoneIds_.Rect().contains(x, y)) return "";
  // The pixel's Ref is the zone's index; white and any other value beyond the names give "".
  const std::uint32_t index = zoneIds_.Pixel(x, y).Ref;
  return index < zoneNames_.size() ? zoneNames_[index] : "";
}

void Tzoomed::Report(const std::string& text) {
  // Only shown texts are recorded, so each text is shown once while DebugMode is on.
  if (DebugMode && reported_.insert(text).second) ShowMessage(text);
}
