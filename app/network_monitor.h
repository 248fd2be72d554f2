#pragma once
// The main window's side of the network monitor: starting it for an ordinary run,
// its marks on the map (a disc per server in its status colour, and the
// information box of the server under the pointer), and opening its logs and its
// report with the desktop's programs.
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include <QPoint>

#include "platform/gui/canvas.h"

class Tping;
class Tsettings;

// The monitor of the servers in the data directory's "network.ini", started and
// playing its alarms through the audio device; none when there is no such file.
std::unique_ptr<Tping> StartNetworkMonitor(const std::string& dataDir, const std::string& programDir);

void DrawServerMarker(Canvas& canvas, const Tping& monitor, int index, int x, int y, int phase);
// The box with its top at y, to the right of x or ending at x.
void DrawServerInfo(Canvas& canvas, const Tping& monitor, int index, int x, int y, bool toRight,
                    const TextFont& font = TextFont{});

// Where a place lies in the picture on show, or none when it is off the map.
using MapPointOf = std::function<std::optional<QPoint>(double longitude, double latitude)>;

// The monitor's marks over a copy of the picture on show: the marker of every
// server that lies on the map, throbbing with `phase` (the clock's second), and
// the information box of the server under the pointer (`hoverServer`, -1 for
// none), to the right of its marker near the left edge and to the left elsewhere.
void DrawMonitorOverlay(Picture& overlay, const Tping& monitor, const MapPointOf& pointOf, int hoverServer,
                        int phase, const TextFont& font = TextFont{});

// Open the server's log (a file of the log directory) and the HTML report with the
// desktop's programs for their types, without waiting for them; false, and
// nothing opened, when the file is not there yet or the server does not exist.
bool OpenServerLog(const Tping& monitor, int index);
bool OpenMonitorReport(const Tping& monitor);
