/*
 * Converts between UTF-8 and windows-1252, compares letter case, trims, and reads and writes
 * decimal numbers without depending on the C locale. DecodeUtf8 is the one strict UTF-8 reader,
 * used by IsValidUtf8 and Utf8ToCp1252, and kCp1252High serves both directions of the windows-1252
 * mapping. The ASCII case helpers work on bytes, while FoldedCase, EqualsFoldingCase and NameOrder
 * go through Qt. Numbers are read by first measuring the numeric prefix by hand and then
 * converting only that span with std::from_chars.
 */
#include "text.h"

#include <algorithm>
#include <charconv>
#include <cmath>

#include <QCollator>
#include <QString>

namespace {

// Code points of windows-1252 bytes 0x80..0x9F; 0 marks the five unassigned bytes,
// which are kept as the C1 control of the same value.
const char32_t kCp1252High[32] = {
    0x20AC, 0,      0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0,      0x017D, 0,      0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0,      0x017E, 0x0178};

// Decodes one UTF-8 sequence at s[i]; returns its length, 0 when malformed.
size_t DecodeUtf8(std::string_view s, size_t i, char32_t& cp) {
  const unsigned char c = static_cast<unsigned char>(s[i]);
  // cont checks the bounds before it reads a byte, so a sequence cut off at the end of s fails as
  // malformed; at is used only on bytes that cont has already accepted.
  auto cont = [&](size_t k) { return i + k < s.size() && (static_cast<unsigned char>(s[i + k]) & 0xC0) == 0x80; };
  auto at = [&](size_t k) { return static_cast<unsigned char>(s[i + k]) & 0x3F; };
  if (c < 0x80) {
    cp = c;
    return 1;
  }
  if (c >= 0xC2 && c <= 0xDF && cont(1)) {
    cp = ((c & 0x1F) << 6) | at(1);
    return 2;
  }
  if (c >= 0xE0 && c <= 0xEF && cont(1) && cont(2)) {
    cp = ((c & 0x0F) << 12) | (at(1) << 6) | at(2);
    // Rejects overlong three-byte forms and UTF-16 surrogate values: 0xED 0xA0 0x80 decodes to
    // 0xD800 and returns 0.
    if (cp < 0x800 || (cp >= 0xD800 && cp <= 0xDFFF)) return 0;
    return 3;
  }
  if (c >= 0xF0 && c <= 0xF4 && cont(1) && cont(2) && cont(3)) {
    cp = ((c & 0x07) << 18) | (at(1) << 12) | (at(2) << 6) | at(3);
    // Lead byte 0xF4 can still yield values past the Unicode range (0xF4 0x90 0x80 0x80 gives
    // 0x110000), and 0xF0 can yield overlong values, so the range is checked after decoding.
    if (cp < 0x10000 || cp > 0x10FFFF) return 0;
    return 4;
  }
  return 0;
}

}  // namespace

bool IsValidUtf8(std::string_view s) {
  for (size_t i = 0; i < s.size();) {
    char32_t cp;
    const size_t n = DecodeUtf8(s, i, cp);
    if (n == 0) return false;
    i += n;
  }
  return true;
}

// Encodes by the standard bit layout and does not check the value; 0xE9 becomes 0xC3 0xA9, that is
// 0xC0 | 3 and then 0x80 | 0x29.
std::string Utf8Of(char32_t cp) {
  std::string out;
  if (cp < 0x80) {
    out += static_cast<char>(cp);
  } else if (cp < 0x800) {
    out += static_cast<char>(0xC0 | (cp >> 6));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  } else if (cp < 0x10000) {
    out += static_cast<char>(0xE0 | (cp >> 12));
    out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | (cp >> 18));
    out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  }
  return out;
}

// Each input byte gives exactly one code point, so the conversion cannot fail. Bytes from 0xA0 up
// map to the code point of the same value: byte 0xE9 becomes U+00E9, written as two UTF-8 bytes.
std::string Cp1252ToUtf8(std::string_view bytes) {
  std::string out;
  out.reserve(bytes.size());
  for (char ch : bytes) {
    const unsigned char c = static_cast<unsigned char>(ch);
    if (c < 0x80) {
      out += ch;
    } else if (c < 0xA0) {
      const char32_t cp = kCp1252High[c - 0x80];
      out += Utf8Of(cp ? cp : c);
    } else {
      out += Utf8Of(c);
    }
  }
  return out;
}

// Pure ASCII passes the UTF-8 check and comes back unchanged. A single invalid sequence sends the
// whole text through the windows-1252 reading, so one text is never decoded half one way and half
// the other.
std::string TextFromFileBytes(std::string_view bytes) {
  return IsValidUtf8(bytes) ? std::string(bytes) : Cp1252ToUtf8(bytes);
}

int Cp1252ByteOf(char32_t cp) {
  if (cp < 0x80 || (cp >= 0xA0 && cp <= 0xFF)) return static_cast<int>(cp);
  for (int i = 0; i < 32; ++i) {
    if (kCp1252High[i] == cp && cp != 0) return 0x80 + i;
  }
  // A C1 control whose table slot is unassigned maps back to its own byte, which matches what
  // Cp1252ToUtf8 produces for that byte. A C1 control whose slot is assigned has no byte and gives
  // -1.
  if (cp >= 0x80 && cp < 0xA0 && kCp1252High[cp - 0x80] == 0) return static_cast<int>(cp);
  return -1;
}

std::string Utf8ToCp1252(std::string_view utf8, std::string (*missing)(char32_t)) {
  std::string out;
  out.reserve(utf8.size());
  for (size_t i = 0; i < utf8.size();) {
    char32_t cp;
    size_t n = DecodeUtf8(utf8, i, cp);
    if (n == 0) {  // a stray byte is taken as the windows-1252 character it already is
      out += utf8[i];
      ++i;
      continue;
    }
    // A character with no byte gets missing(cp), which may insert any number of bytes, or "?" when
    // no callback is given; n then skips the whole sequence.
    const int b = Cp1252ByteOf(cp);
    if (b >= 0)
      out += static_cast<char>(b);
    else
      out += missing ? missing(cp) : std::string("?");
    i += n;
  }
  return out;
}

std::string ToLowerAscii(std::string_view s) {
  std::string out(s);
  for (char& c : out)
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  return out;
}

std::string ToUpperAscii(std::string_view s) {
  std::string out(s);
  for (char& c : out)
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  return out;
}

int CompareIgnoreCase(std::string_view a, std::string_view b) {
  const size_t n = std::min(a.size(), b.size());
  for (size_t i = 0; i < n; ++i) {
    unsigned char x = static_cast<unsigned char>(a[i]), y = static_cast<unsigned char>(b[i]);
    if (x >= 'A' && x <= 'Z') x = static_cast<unsigned char>(x - 'A' + 'a');
    if (y >= 'A' && y <= 'Z') y = static_cast<unsigned char>(y - 'A' + 'a');
    if (x != y) return x < y ? -1 : 1;
  }
  // When the common prefix is equal, the shorter text sorts first: "abc" against "ABCD" gives -1.
  // Bytes from 0x80 up compare by their unsigned value.
  return a.size() == b.size() ? 0 : (a.size() < b.size() ? -1 : 1);
}

bool EqualsIgnoreCase(std::string_view a, std::string_view b) {
  return a.size() == b.size() && CompareIgnoreCase(a, b) == 0;
}

namespace {
QString QStringOf(std::string_view utf8) { return QString::fromUtf8(utf8.data(), static_cast<qsizetype>(utf8.size())); }
}  // namespace

std::string FoldedCase(std::string_view utf8) { return QStringOf(utf8).toCaseFolded().toStdString(); }

bool EqualsFoldingCase(std::string_view a, std::string_view b) {
  return QStringOf(a).toCaseFolded() == QStringOf(b).toCaseFolded();
}

NameOrder::NameOrder() {
  // The collator is built once and held as const behind a shared pointer, so the copies of the
  // comparator that sort algorithms make all share it.
  auto collator = std::make_shared<QCollator>();
  collator->setCaseSensitivity(Qt::CaseInsensitive);
  collator_ = std::move(collator);
}

bool NameOrder::operator()(std::string_view a, std::string_view b) const {
  return collator_->compare(QStringOf(a), QStringOf(b)) < 0;
}

bool StartsWith(std::string_view s, std::string_view prefix) { return s.substr(0, prefix.size()) == prefix; }

bool EndsWithIgnoreCase(std::string_view s, std::string_view suffix) {
  return s.size() >= suffix.size() && EqualsIgnoreCase(s.substr(s.size() - suffix.size()), suffix);
}

// Steps back over UTF-8 continuation bytes to the lead byte of the last character and cuts there.
// For "a" followed by 0xC3 0xA9, last goes from 2 to 1 and the result is "a". When every byte is a
// continuation byte, the loop stops at 0 and the result is empty.
std::string_view WithoutLastCharacter(std::string_view utf8) {
  if (utf8.empty()) return utf8;
  size_t last = utf8.size() - 1;
  while (last > 0 && (static_cast<unsigned char>(utf8[last]) & 0xC0) == 0x80) --last;  // continuation bytes
  return utf8.substr(0, last);
}

std::string Trim(std::string_view s) {
  size_t b = 0, e = s.size();
  while (b < e && static_cast<unsigned char>(s[b]) <= 32) ++b;
  while (e > b && static_cast<unsigned char>(s[e - 1]) <= 32) --e;
  return std::string(s.substr(b, e - b));
}

namespace {

// Length of the number at the start of s (after the caller skipped blanks).
size_t NumberPrefixLength(std::string_view s) {
  size_t i = 0;
  if (i < s.size() && (s[i] == '+' || s[i] == '-')) ++i;
  size_t digits = 0;
  while (i < s.size() && s[i] >= '0' && s[i] <= '9') ++i, ++digits;
  if (i < s.size() && s[i] == '.') {
    ++i;
    while (i < s.size() && s[i] >= '0' && s[i] <= '9') ++i, ++digits;
  }
  if (digits == 0) return 0;
  // An exponent counts only when at least one digit follows it, so "2e" and "2e+" measure as just
  // "2", length 1.
  if (i < s.size() && (s[i] == 'e' || s[i] == 'E')) {
    size_t j = i + 1;
    if (j < s.size() && (s[j] == '+' || s[j] == '-')) ++j;
    size_t expDigits = 0;
    while (j < s.size() && s[j] >= '0' && s[j] <= '9') ++j, ++expDigits;
    if (expDigits > 0) i = j;
  }
  return i;
}

bool ConvertNumber(std::string_view s, double& out) {
  std::string_view body = s;
  // std::from_chars rejects a leading '+', so it is dropped here. Spans measured by
  // NumberPrefixLength carry at most one sign.
  if (!body.empty() && body[0] == '+') body.remove_prefix(1);
  double value = 0;
  const auto result = std::from_chars(body.data(), body.data() + body.size(), value);
  if (result.ec != std::errc() || result.ptr != body.data() + body.size() || !std::isfinite(value)) return false;
  out = value;
  return true;
}

}  // namespace

double ParseDecimalPrefix(std::string_view text) {
  size_t b = 0;
  while (b < text.size() && (text[b] == ' ' || text[b] == '\t')) ++b;
  const std::string_view rest = text.substr(b);
  double value = 0;
  // Only spaces and tabs are skipped, unlike Trim. Text after the prefix is ignored: "12.5kg"
  // gives 12.5, while "abc" or an overflowing prefix such as "1e999" gives 0.0.
  return ConvertNumber(rest.substr(0, NumberPrefixLength(rest)), value) ? value : 0.0;
}

bool ParseDecimal(std::string_view text, double& out) {
  const std::string trimmed = Trim(text);
  // The measured prefix must cover the whole trimmed text, so "12.5kg" or "1 2" is rejected rather
  // than read in part. On failure, out keeps its old value.
  return NumberPrefixLength(trimmed) == trimmed.size() && !trimmed.empty() && ConvertNumber(trimmed, out);
}

std::string FormatDecimal(double value, int significantDigits) {
  char buf[64];
  // The general format with a precision drops trailing zeros: 2.50 gives "2.5".
  const auto result = std::to_chars(buf, buf + sizeof buf, value, std::chars_format::general, significantDigits);
  return std::string(buf, result.ptr);
}
