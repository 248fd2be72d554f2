/*
 * Turns the POSIX TZ string that closes a TZif file into a Ttz record. PosixTzOfTzif returns the
 * file's last line. RuleFromPosixTz walks that line with TzReader, a cursor whose Name, Time and
 * Number each consume text from where the last call stopped, so they must be called in grammar
 * order. Transition turns each "Mm.w.d/time" rule into the record's week-of-month SystemTime.
 */
#include "zone_rule.h"

#include <cctype>
#include <fstream>
#include <iterator>
#include <optional>

namespace {

// Reads the POSIX TZ grammar from left to right.
class TzReader {
 public:
  explicit TzReader(std::string_view text) : s_(text) {}

  bool AtEnd() const { return i_ >= s_.size(); }
  bool Accept(char c) {
    if (i_ < s_.size() && s_[i_] == c) {
      ++i_;
      return true;
    }
    return false;
  }

  // A zone abbreviation: letters, or anything between "<" and ">".
  std::optional<std::string> Name() {
    std::size_t start = i_;
    if (Accept('<')) {
      while (i_ < s_.size() && s_[i_] != '>') ++i_;
      if (!Accept('>')) return std::nullopt;
      // The cursor now sits just past '>', so the length drops both brackets: "<+03>" gives "+03".
      return std::string(s_.substr(start + 1, i_ - start - 2));
    }
    while (i_ < s_.size() && std::isalpha(static_cast<unsigned char>(s_[i_]))) ++i_;
    if (i_ - start < 3) return std::nullopt;
    return std::string(s_.substr(start, i_ - start));
  }

  // [+-]hh[:mm[:ss]] in seconds.
  std::optional<long> Time() {
    int sign = 1;
    if (Accept('-')) sign = -1;
    else Accept('+');
    long seconds = 0;
    for (int part = 0; part < 3; ++part) {
      // Minutes and seconds are read only after a colon, so "2:30" gives 7200 + 1800 = 9000 and a
      // bare "2" gives 7200.
      if (part > 0 && !Accept(':')) break;
      auto n = Number();
      if (!n) return std::nullopt;
      seconds += *n * (part == 0 ? 3600 : part == 1 ? 60 : 1);
    }
    return sign * seconds;
  }

  std::optional<long> Number() {
    std::size_t start = i_;
    long n = 0;
    while (i_ < s_.size() && std::isdigit(static_cast<unsigned char>(s_[i_]))) n = n * 10 + (s_[i_++] - '0');
    if (i_ == start) return std::nullopt;
    return n;
  }

 private:
  std::string_view s_;
  std::size_t i_ = 0;
};

// "Mm.w.d[/time]" as the record's day-of-month form. The time may lie outside
// 0..24 h: whole days move the weekday and keep the week of the month, which
// names the same day in most years (see the record comparison for the others).
std::optional<SystemTime> Transition(TzReader& r) {
  if (!r.Accept('M')) return std::nullopt;  // Julian-day forms have no record form
  auto month = r.Number();
  if (!month || !r.Accept('.')) return std::nullopt;
  auto week = r.Number();
  if (!week || !r.Accept('.')) return std::nullopt;
  auto weekday = r.Number();
  if (!weekday) return std::nullopt;
  // With no "/time", the transition happens at 02:00.
  long time = 2 * 3600;
  if (r.Accept('/')) {
    auto t = r.Time();
    if (!t) return std::nullopt;
    time = *t;
  }
  // Number never yields a negative value, so only the upper bounds need checking; week 5 means the
  // last such weekday of the month.
  if (*month < 1 || *month > 12 || *week < 1 || *week > 5 || *weekday > 6) return std::nullopt;
  // This is floor division. -3600 gives days -1 and rest 82800, so 23:00 on the day before; 90000
  // gives days 1 and 01:00 on the day after.
  long days = time >= 0 ? time / 86400 : -((-time + 86399) / 86400);
  long rest = time - days * 86400;
  SystemTime st;
  st.wMonth = static_cast<std::uint16_t>(*month);
  // wDay holds the week of the month, not a date.
  st.wDay = static_cast<std::uint16_t>(*week);
  // The second modulo keeps the weekday in 0..6 when days is negative: Sunday (0) moved back one
  // day becomes 6.
  st.wDayOfWeek = static_cast<std::uint16_t>(((*weekday + days) % 7 + 7) % 7);
  st.wHour = static_cast<std::uint16_t>(rest / 3600);
  st.wMinute = static_cast<std::uint16_t>(rest / 60 % 60);
  st.wSecond = static_cast<std::uint16_t>(rest % 60);
  return st;
}

std::u16string Utf16Of(const std::string& ascii) { return std::u16string(ascii.begin(), ascii.end()); }

}  // namespace

bool SameClock(const Ttz& a, const Ttz& b) {
  return a.Bias == b.Bias && a.StandardBias == b.StandardBias && a.DaylightBias == b.DaylightBias &&
         a.StandardDate == b.StandardDate && a.DaylightDate == b.DaylightDate;
}

bool RuleFromPosixTz(std::string_view tz, Ttz& rule) {
  TzReader r(tz);
  auto stdName = r.Name();
  auto stdWest = r.Time();  // POSIX offsets count west of Greenwich
  if (!stdName || !stdWest) return false;
  rule = Ttz{};
  // Bias is in minutes, positive west: "CET-1" gives -3600 s and a Bias of -60.
  rule.Bias = static_cast<std::int32_t>(*stdWest / 60);
  rule.StandardName = Utf16Of(*stdName);
  rule.DaylightName = Utf16Of(*stdName);
  // With no daylight part, both names are the same and the daylight bias and dates stay zero.
  if (r.AtEnd()) return true;

  auto dstName = r.Name();
  if (!dstName) return false;
  // By default, daylight time is one hour east of standard time: -3600 becomes -7200.
  long dstWest = *stdWest - 3600;
  if (!r.AtEnd() && !(r.Accept(','))) {
    auto t = r.Time();
    if (!t || !r.Accept(',')) return false;
    dstWest = *t;
  }
  auto start = Transition(r);
  if (!start || !r.Accept(',')) return false;
  auto end = Transition(r);
  if (!end || !r.AtEnd()) return false;

  // In "IST-1GMT0,M10.5.0,M3.5.0/1", dstWest 0 > -3600, so Bias is 0 and DaylightBias is -60.
  // Daylight time then starts at the March rule and standard time at the October rule.
  if (dstWest > *stdWest) {
    // Daylight time behind standard time: the winter time is the standard.
    rule.Bias = static_cast<std::int32_t>(dstWest / 60);
    rule.StandardName = Utf16Of(*dstName);
    rule.DaylightName = Utf16Of(*stdName);
    rule.DaylightBias = static_cast<std::int32_t>((*stdWest - dstWest) / 60);
    rule.DaylightDate = *end;
    rule.StandardDate = *start;
  } else {
    rule.DaylightName = Utf16Of(*dstName);
    // For CET, (-7200 - -3600) / 60 gives -60.
    rule.DaylightBias = static_cast<std::int32_t>((dstWest - *stdWest) / 60);
    rule.DaylightDate = *start;
    rule.StandardDate = *end;
  }
  return true;
}

std::string PosixTzOfTzif(const std::string& fileName) {
  std::ifstream in(fileName, std::ios::binary);
  std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  // The check needs the magic bytes and a trailing newline, which ends the footer line.
  if (bytes.compare(0, 4, "TZif") != 0 || bytes.size() < 2 || bytes.back() != '\n') return {};
  // Searching from just before the final newline finds the newline that opens the footer, so only
  // the TZ text between the two is returned.
  std::size_t open = bytes.rfind('\n', bytes.size() - 2);
  if (open == std::string::npos) return {};
  return bytes.substr(open + 1, bytes.size() - open - 2);
}
