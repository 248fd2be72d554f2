/*
 * Turns a pattern into text for one SystemTime. The pattern is read left to right. Each run of one
 * letter, in either case, is measured, and its length chooses the form. Quoted text is copied,
 * "am/pm" and "a/p" are matched as wholes, and any other character is copied alone. The default
 * locale's short date and time formats supply the two separators, and the locale also supplies the
 * day and month names.
 */
#include "date_format.h"

#include <cctype>
#include <cstdio>

#include <QLocale>

namespace {

// Returns the first character of the format that is neither a letter, a quote nor a blank, e.g.
// '.' from "dd.MM.yyyy". A format of letters only gives the fallback, and so does a character with
// no Latin-1 form.
char SeparatorIn(const QString& format, char fallback) {
  for (QChar c : format) {
    if (!c.isLetter() && c != '\'' && c != ' ') return c.toLatin1() ? c.toLatin1() : fallback;
  }
  return fallback;
}

std::string Lower(std::string_view s) {
  std::string out(s);
  for (char& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return out;
}

bool HasAmPm(std::string_view p) {
  const std::string lower = Lower(p);
  return lower.find("am/pm") != std::string::npos || lower.find("a/p") != std::string::npos;
}

}  // namespace

std::string TwoDigits(int v) {
  char buf[16];
  std::snprintf(buf, sizeof buf, "%02d", v);
  return buf;
}

std::string FormatDateTime(std::string_view p, const SystemTime& t) {
  const QLocale locale;
  const char dateSep = SeparatorIn(locale.dateFormat(QLocale::ShortFormat), '/');
  const char timeSep = SeparatorIn(locale.timeFormat(QLocale::ShortFormat), ':');
  const bool twelveHour = HasAmPm(p);
  const int qtDay = t.wDayOfWeek == 0 ? 7 : t.wDayOfWeek;  // Qt counts Monday as 1

  std::string out;
  bool lastWasHour = false;
  size_t i = 0;
  while (i < p.size()) {
    const char c = p[i];
    const char lc = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    // The run counts the following characters that equal this one when case is ignored, so "dD" is
    // a run of two.
    size_t run = 1;
    while (i + run < p.size() && std::tolower(static_cast<unsigned char>(p[i + run])) == lc) ++run;

    // A quote copies everything up to the matching quote; with no closing quote, the rest of the
    // pattern is copied.
    if (c == '"' || c == '\'') {
      const size_t close = p.find(c, i + 1);
      const size_t end = close == std::string_view::npos ? p.size() : close;
      out.append(p.substr(i + 1, end - i - 1));
      i = end == p.size() ? end : end + 1;
      continue;
    }
    // The text comes from the pattern itself, so "AM/PM" at 14:00 gives "PM" and "a/p" gives "p".
    // An "a" that starts neither falls to the default case and is copied.
    if (lc == 'a') {
      const std::string_view five = p.substr(i, 5), three = p.substr(i, 3);
      const std::string lower5 = Lower(five), lower3 = Lower(three);
      const bool pm = t.wHour >= 12;
      if (lower5 == "am/pm") {
        out.append(pm ? five.substr(3, 2) : five.substr(0, 2));
        i += 5;
        continue;
      }
      if (lower3 == "a/p") {
        out += pm ? three[2] : three[0];
        i += 3;
        continue;
      }
    }
    switch (lc) {
      case 'd':
        if (run == 1) out += std::to_string(t.wDay);
        else if (run == 2) out += TwoDigits(t.wDay);
        else if (run == 3) out += locale.dayName(qtDay, QLocale::ShortFormat).toStdString();
        else out += locale.dayName(qtDay, QLocale::LongFormat).toStdString();
        lastWasHour = false;
        break;
      case 'm':
        // Only h sets lastWasHour, and d, m, y, n and s clear it. Separators, z, quotes and copied
        // characters leave it alone, so in "hh:mm" the mm after the colon still means minutes.
        if (run <= 2 && lastWasHour) {
          out += run == 1 ? std::to_string(t.wMinute) : TwoDigits(t.wMinute);
        } else if (run == 1) {
          out += std::to_string(t.wMonth);
        } else if (run == 2) {
          out += TwoDigits(t.wMonth);
        } else {
          // A run of three m's gives the short month name and four or more give the long one;
          // after an hour, a run of three or more is still a month.
          out += locale.monthName(t.wMonth, run == 3 ? QLocale::ShortFormat : QLocale::LongFormat).toStdString();
        }
        lastWasHour = false;
        break;
      case 'y':
        // Two or fewer y's give the year modulo 100 in two digits; three or more give the whole
        // year.
        out += run <= 2 ? TwoDigits(t.wYear % 100) : std::to_string(t.wYear);
        lastWasHour = false;
        break;
      case 'h': {
        int h = t.wHour;
        if (twelveHour) {
          // In 12-hour form, 0 becomes 12 and 13 becomes 1; only the am/pm part tells morning from
          // afternoon.
          h %= 12;
          if (h == 0) h = 12;
        }
        out += run == 1 ? std::to_string(h) : TwoDigits(h);
        lastWasHour = true;
        break;
      }
      case 'n':
        out += run == 1 ? std::to_string(t.wMinute) : TwoDigits(t.wMinute);
        lastWasHour = false;
        break;
      case 's':
        out += run == 1 ? std::to_string(t.wSecond) : TwoDigits(t.wSecond);
        lastWasHour = false;
        break;
      case 'z': {
        char buf[8];
        // One or two z's write the milliseconds as they are, and three or more pad them to three
        // digits, so 5 gives "005".
        std::snprintf(buf, sizeof buf, run >= 3 ? "%03d" : "%d", t.wMilliseconds);
        out += buf;
        break;
      }
      case '/':
        out += dateSep;
        break;
      case ':':
        out += timeSep;
        break;
      // Any other character, including an unknown letter, is copied alone and never forms a run.
      default:
        out += c;
        i += 1;
        continue;
    }
    // A run of separators is written one separator per pass, so "//" writes two separators; a
    // letter skips its whole run.
    if (lc == '/' || lc == ':') {
      i += 1;  // separators do not form runs
    } else {
      i += run;
    }
  }
  return out;
}
