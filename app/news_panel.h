#pragma once
// The news panel in a page view: the feed object shows its pages in the view, and
// hears of every page the view is about to open (its "update now" link is a page
// of its own that starts a new download).
class HtmlView;
class Trss;

// Connects the two; DisconnectNewsPanel undoes it before either goes away.
void ConnectNewsPanel(HtmlView& view, Trss& news);
void DisconnectNewsPanel(HtmlView& view, Trss& news);
