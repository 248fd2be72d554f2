#pragma once
// The news panel in a page view: the feed object shows its pages in the view, and
// hears of every page the view is about to open (its "update now" link is a page
// of its own that starts a new download).
#include <string>

#include <QRect>

class HtmlView;
class Trss;

// Connects the two; DisconnectNewsPanel undoes it before either goes away.
void ConnectNewsPanel(HtmlView& view, Trss& news);
void DisconnectNewsPanel(HtmlView& view, Trss& news);

// The panel's place in the window, given once a minute by the display: the view is
// shown over `bounds`. The first time (the feed has no address yet) the feed takes
// `url` and shows its page from the stored feed; true then when there is an
// address to download from, so that the owner fetches the feed at once and starts
// its news timer.
bool PlaceNewsPanel(HtmlView& view, Trss& news, const QRect& bounds, const std::string& url);

// An address a feed can be downloaded from: http or https with a host.
bool IsFeedAddress(const std::string& url);

// The news timer's interval for the settings' interval in minutes: at least a
// minute, at most what a timer can hold (24 days).
int NewsTimerMilliseconds(int minutes);
