/*
 * Links an HtmlView and a Trss through two callbacks, each capturing the other object by
 * reference. It also places the view, checks feed addresses and turns minutes into timer
 * milliseconds.
 */
#include "news_panel.h"

#include <algorithm>
#include <limits>

#include <QUrl>

#include "net/rss.h"
#include "platform/gui/html_view.h"

void ConnectNewsPanel(HtmlView& view, Trss& news) {
  // Both lambdas hold references, so DisconnectNewsPanel must run before either object is
  // destroyed.
  news.ShowPage = [&view](const std::string& page) { view.Navigate(page); };
  view.OnBeforeNavigate = [&news](const std::string& url) { news.BeforeNavigate(url); };
}

void DisconnectNewsPanel(HtmlView& view, Trss& news) {
  news.ShowPage = nullptr;
  view.OnBeforeNavigate = nullptr;
}

bool PlaceNewsPanel(HtmlView& view, Trss& news, const QRect& bounds, const std::string& url) {
  view.SetBounds(bounds.left(), bounds.top(), bounds.width(), bounds.height());
  view.Show();
  // Once the feed has an address, later calls only move and show the view and return false, so
  // `url` counts only the first time.
  if (!news.FeedAddress().empty()) return false;
  news.SetFeed(url);
  return !url.empty();
}

bool IsFeedAddress(const std::string& url) {
  const QUrl address(QString::fromStdString(url), QUrl::StrictMode);
  return address.isValid() && (address.scheme() == "http" || address.scheme() == "https") && !address.host().isEmpty();
}

int NewsTimerMilliseconds(int minutes) {
  constexpr int kMinute = 60000;
  // Zero or negative minutes become one minute. The upper bound of 35791 minutes keeps the product
  // at 2147460000, inside an int.
  return std::clamp(minutes, 1, std::numeric_limits<int>::max() / kMinute) * kMinute;
}
