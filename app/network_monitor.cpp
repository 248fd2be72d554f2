/*
 * Starts the network monitor only when the data directory holds "network.ini": it sends its sounds
 * to a WAV player, then loads and starts it. DrawMonitorOverlay passes each server's longitude and
 * latitude through `pointOf`, draws a disc for every server that lands on the map, and remembers
 * where the hovered server lies. Only after every marker is drawn does it add that server's box,
 * so no later marker covers the box. OpenServerLog and OpenMonitorReport give the monitor's file
 * names to the desktop opener.
 */
#include "network_monitor.h"

#include <algorithm>

#include "net/ping.h"
#include "platform/gui/desktop_opener.h"
#include "platform/gui/sound_player.h"
#include "platform/os.h"
#include "platform/paths.h"
#include "platform/rounding.h"
#include "settings/settings.h"

std::unique_ptr<Tping> StartNetworkMonitor(const std::string& dataDir, const std::string& programDir) {
  // Without the file the result is null, so callers must treat a null monitor as "no monitor".
  if (!Tos::FileThere(dataDir + "network.ini")) return nullptr;
  auto monitor = std::make_unique<Tping>(Tsettings::kNetworkMonitorLabel, programDir);
  monitor->Sounds().SetPlayer(
      [](const std::string& fileName, const std::atomic<bool>& cancel) { PlayWavFile(fileName, cancel); });
  monitor->Load(dataDir + "network.ini");
  monitor->Start();
  return monitor;
}

void DrawServerMarker(Canvas& canvas, const Tping& monitor, int index, int x, int y, int phase) {
  // A radius of zero or less draws nothing, so a marker can vanish for part of its throb.
  const int radius = monitor.MarkerRadius(index, phase);
  if (radius > 0) canvas.Disc(QPoint(x, y), radius, monitor.MarkerColour(index));
}

void DrawServerInfo(Canvas& canvas, const Tping& monitor, int index, int x, int y, bool toRight,
                    const TextFont& font) {
  const std::vector<std::string> lines = monitor.InfoLines(index);
  if (lines.empty()) return;
  // Every line is spaced by the height of the first line.
  const int lineHeight = canvas.TextExtent(lines.front(), font).height();
  int widest = 0;
  for (const std::string& line : lines) widest = std::max(widest, canvas.TextExtent(line, font).width());
  // The box is 4 pixels wider than the widest line on each side. Example: widest 100 and x 300 to
  // the left gives left 192, so the box spans 192 to 300.
  const int left = toRight ? x : x - (widest + 8);
  // The box is the marker's colour mixed half and half with white.
  const Colour marker = monitor.MarkerColour(index);
  // Each channel is moved halfway to 255. Example: 1 becomes 128, and 255 stays 255.
  auto halfWhite = [](int channel) { return RoundToInt((channel + 255) / 2.0); };
  const Colour fill = Colour::FromRgb(halfWhite(marker.Red()), halfWhite(marker.Green()), halfWhite(marker.Blue()));
  const Colour black = Colour::FromRgb(0, 0, 0);
  // The height is the line count times the line height plus 8. Example: 3 lines of 14 pixels give
  // 50.
  canvas.Rectangle(QRect(left, y, widest + 8, static_cast<int>(lines.size()) * lineHeight + 8), Pen{black}, fill);
  for (std::size_t k = 0; k < lines.size(); ++k)
    canvas.Text(QPoint(left + 4, y + 4 + static_cast<int>(k) * lineHeight), lines[k], font, black);
}

void DrawMonitorOverlay(Picture& overlay, const Tping& monitor, const MapPointOf& pointOf, int hoverServer,
                        int phase, const TextFont& font) {
  Canvas canvas(overlay);
  std::optional<QPoint> hovered;
  for (int i = 0; i < monitor.ServerCount(); ++i) {
    const auto point = pointOf(monitor.ServerLongitude(i), monitor.ServerLatitude(i));
    if (!point) continue;
    DrawServerMarker(canvas, monitor, i, point->x(), point->y(), phase);
    // A hovered server that is off the map gets no point here, so it gets no box either.
    if (i == hoverServer) hovered = point;
  }
  // Near the left edge the box goes to the side with more room.
  if (hovered) DrawServerInfo(canvas, monitor, hoverServer, hovered->x(), hovered->y(), hovered->x() < 120, font);
}

bool OpenServerLog(const Tping& monitor, int index) {
  const std::string log = monitor.LogFile(index);
  // An empty name returns false before the opener is called; otherwise the opener's result is
  // returned, with the log directory as its second argument.
  return !log.empty() && OpenOnDesktop(log, monitor.LogDirectory());
}

bool OpenMonitorReport(const Tping& monitor) {
  const std::string report = monitor.ReportFile();
  return !report.empty() && OpenOnDesktop(report, DirectoryOf(report));
}
