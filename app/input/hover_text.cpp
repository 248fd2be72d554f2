/*
 * Builds the information box's text for a map point. A spot location near the point takes
 * precedence; otherwise the box shows the zone whose identifier was found there. Local times come
 * from the zone table.
 */
#include "hover_text.h"

#include "settings/settings.h"

HoverText HoverTextAt(const Tsettings& settings, const std::string& id, double latitude, double longitude,
                      double degreesPerPixel, bool serverUnderPointer) {
  HoverText hover;
  if (settings.WallClock) return hover;
  const Ttimezone& table = *settings.TimeZones;
  const int spot = table.FindSpotLocation(5 * degreesPerPixel, latitude, longitude);
  if (spot >= 0) {
    const TTimeLocation& location = table.SpotLocations.At(spot);
    hover.Spot = true;
    hover.Lines = location.Comments;
    // The spot's comments fill the box, with the first line replaced by its time and name, or
    // added when there are no comments.
    const std::string first =
        " " + settings.ClockText(table.LocalNow(location.ZoneIndex), false) + "   " + table.SpotLocations.Name(spot) + " ";
    if (hover.Lines.empty()) hover.Lines.push_back(first);
    else hover.Lines.front() = first;
    return hover;
  }
  // A server under the pointer suppresses only the zone line, not a spot.
  if (serverUnderPointer) return hover;
  if (id.empty()) return hover;
  // A shape whose identifier the zone table does not know has no time to show.
  const int zone = table.ZoneIndexOfId(id);
  if (zone < 0) return hover;
  const std::string text = settings.ClockText(table.LocalNow(zone), false) + "  " + table.ZoneNameOfId(id);
  hover.Lines.push_back(" " + text + " ");
  return hover;
}
