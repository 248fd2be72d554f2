/*
 * Holds an INI file as its text lines plus a parallel table that marks section headers and key
 * entries with lower-cased names. Reload reads the whole file and Parse rebuilds the table; every
 * lookup walks it from a header through FindSection, SectionEnd and FindKey. Writes edit the lines
 * and call Save, which re-parses and then writes the file at once or leaves it for Flush.
 * WriteFile joins the lines with the ending found on the first line.
 */
#include "profile_file.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <optional>
#include <sstream>

#include <QLocale>

#include "os_file.h"
#include "paths.h"
#include "text.h"

namespace {

bool IsSectionHeader(const std::string& trimmed) { return !trimmed.empty() && trimmed[0] == '['; }

std::string SectionNameOf(const std::string& trimmed) {
  const auto close = trimmed.find(']');
  // Takes the text after '[' up to the first ']', trimmed: "[ Main ]" gives "Main"; without a ']'
  // the rest of the line is taken.
  return Trim(trimmed.substr(1, close == std::string::npos ? std::string::npos : close - 1));
}

bool IsComment(const std::string& trimmed) { return !trimmed.empty() && trimmed[0] == ';'; }

std::string Unquote(const std::string& v) {
  // Only a matching pair of the same quote is removed, so a value opened with one kind of quote
  // and closed with the other is kept as it is.
  if (v.size() >= 2 && (v.front() == '"' || v.front() == '\'') && v.back() == v.front())
    return v.substr(1, v.size() - 2);
  return v;
}

char LocaleDecimalPoint() {
  const QString dp = QLocale().decimalPoint();
  // A separator outside Latin-1 converts to 0 and falls back to '.'.
  return dp.isEmpty() ? '.' : static_cast<char>(dp.at(0).toLatin1() ? dp.at(0).toLatin1() : '.');
}

}  // namespace

bool ParseProfileInteger(const std::string& raw, int& out) {
  const std::string text = Trim(raw);
  if (text.empty()) return false;
  size_t i = 0;
  bool negative = false;
  if (text[i] == '+' || text[i] == '-') negative = text[i++] == '-';
  int base = 10;
  if (text.compare(i, 2, "0x") == 0 || text.compare(i, 2, "0X") == 0) {
    base = 16;
    i += 2;
  } else if (i < text.size() && text[i] == '$') {
    base = 16;
    i += 1;
  }
  // A sign or prefix with no digits after it, such as "-" or "0x", is refused.
  if (i >= text.size()) return false;
  long long value = 0;
  for (; i < text.size(); ++i) {
    const char c = text[i];
    int digit;
    if (c >= '0' && c <= '9')
      digit = c - '0';
    else if (base == 16 && c >= 'a' && c <= 'f')
      digit = c - 'a' + 10;
    else if (base == 16 && c >= 'A' && c <= 'F')
      digit = c - 'A' + 10;
    else
      return false;
    value = value * base + digit;
    // Stopping at 32 bits keeps the long long from overflowing and refuses longer numbers.
    if (value > 0xFFFFFFFFLL) return false;
  }
  if (negative) value = -value;
  // Only hex may spell a negative number in 32 bits; a decimal above INT_MAX fails the range check
  // below, and "-0xFFFFFFFF" lies below INT_MIN and is refused too.
  if (base == 16 && value > INT_MAX && value <= 0xFFFFFFFFLL) value -= 0x100000000LL;  // "0xFFFFFFFF" is -1
  if (value < INT_MIN || value > INT_MAX) return false;
  out = static_cast<int>(value);
  return true;
}

bool ParseLocaleFloat(const std::string& raw, double& out) {
  // The locale's separator is what the program writes; a point is accepted too.
  std::string text = Trim(raw);
  const char dp = LocaleDecimalPoint();
  if (dp != '.')
    for (char& c : text)
      if (c == dp) c = '.';
  return ParseDecimal(text, out);
}

std::string FormatProfileFloat(double value) {
  std::string s = FormatDecimal(value, 15);
  const char dp = LocaleDecimalPoint();
  for (char& c : s) {
    // The locale's separator and an upper-case exponent are written; ParseLocaleFloat maps the
    // separator back to a point.
    if (c == '.') c = dp;
    if (c == 'e') c = 'E';
  }
  return s;
}

ProfileFile::ProfileFile(std::string path) : path_(std::move(path)) { Reload(); }

void ProfileFile::Reload() {
  lines_.clear();
  crlf_ = false;
  std::ifstream in(ExistingCaseOf(path_), std::ios::binary);
  // A missing or unreadable file leaves no lines, so it reads as empty.
  if (!in) return;
  std::stringstream ss;
  ss << in.rdbuf();
  const std::string all = ss.str();
  size_t start = 0;
  while (start < all.size()) {
    size_t nl = all.find('\n', start);
    std::string line = all.substr(start, nl == std::string::npos ? std::string::npos : nl - start);
    if (!line.empty() && line.back() == '\r') {
      line.pop_back();
      // Only the first line decides the ending used on write, while a '\r' is stripped from every
      // line.
      if (lines_.empty()) crlf_ = true;
    }
    lines_.push_back(std::move(line));
    // A trailing newline ends the loop without an empty last line: "a\nb\n" gives two lines, and
    // WriteFile gives each line an ending again.
    if (nl == std::string::npos) break;
    start = nl + 1;
  }
  Parse();
}

void ProfileFile::Parse() {
  parsed_.assign(lines_.size(), ParsedLine{});
  for (size_t i = 0; i < lines_.size(); ++i) {
    const std::string t = Trim(lines_[i]);
    ParsedLine& p = parsed_[i];
    // A header is recognised before '=' is looked at, so "[a=b]" is a section; a line starting
    // with ';' is a comment even if it holds '='.
    if (IsSectionHeader(t)) {
      p.kind = ParsedLine::Header;
      p.original = TextFromFileBytes(SectionNameOf(t));
    } else if (!t.empty() && !IsComment(t) && t.find('=') != std::string::npos) {
      const auto eq = t.find('=');
      p.kind = ParsedLine::Key;
      p.original = TextFromFileBytes(Trim(t.substr(0, eq)));
      p.rawValue = Trim(t.substr(eq + 1));
    }
    // Lines of neither kind keep empty names. Entries above the first header belong to no section
    // and are never found.
    p.name = ToLowerAscii(p.original);
  }
}

int ProfileFile::FindSection(const std::string& section) const {
  const std::string wanted = ToLowerAscii(Trim(section));
  for (size_t i = 0; i < parsed_.size(); ++i)
    if (parsed_[i].kind == ParsedLine::Header && parsed_[i].name == wanted) return static_cast<int>(i);
  return -1;
}

int ProfileFile::SectionEnd(int header) const {
  size_t i = static_cast<size_t>(header) + 1;
  while (i < parsed_.size() && parsed_[i].kind != ParsedLine::Header) ++i;
  return static_cast<int>(i);
}

ProfileFile::Entry ProfileFile::FindKey(int header, const std::string& key) const {
  Entry e;
  if (header < 0) return e;
  const std::string wanted = ToLowerAscii(Trim(key));
  const int end = SectionEnd(header);
  // Only the first section's lines up to the next header are searched, and the first matching key
  // wins.
  for (int i = header + 1; i < end; ++i) {
    if (parsed_[i].kind == ParsedLine::Key && parsed_[i].name == wanted) {
      e.line = i;
      e.key = parsed_[i].original;
      e.rawValue = parsed_[i].rawValue;
      return e;
    }
  }
  return e;
}

std::optional<std::string> ProfileFile::RawValue(const std::string& section, const std::string& key) const {
  const Entry e = FindKey(FindSection(section), key);
  if (e.line < 0) return std::nullopt;
  return e.rawValue;
}

std::string ProfileFile::ReadString(const std::string& section, const std::string& key,
                                    const std::string& def) const {
  const auto v = RawValue(section, key);
  return v ? TextFromFileBytes(Unquote(*v)) : def;
}

int ProfileFile::ReadInteger(const std::string& section, const std::string& key, int def) const {
  const auto v = RawValue(section, key);
  int out;
  return v && ParseProfileInteger(*v, out) ? out : def;
}

bool ProfileFile::ReadBool(const std::string& section, const std::string& key, bool def) const {
  // Any nonzero integer is true; text such as "yes" is no integer and gives the default.
  return ReadInteger(section, key, def ? 1 : 0) != 0;
}

double ProfileFile::ReadFloat(const std::string& section, const std::string& key, double def) const {
  const auto v = RawValue(section, key);
  double out;
  return v && ParseLocaleFloat(*v, out) ? out : def;
}

bool ProfileFile::ValueExists(const std::string& section, const std::string& key) const {
  return RawValue(section, key).has_value();
}

bool ProfileFile::SectionExists(const std::string& section) const { return FindSection(section) >= 0; }

std::vector<std::string> ProfileFile::SectionNames() const {
  std::vector<std::string> names, folded;
  for (const ParsedLine& p : parsed_) {
    if (p.kind != ParsedLine::Header) continue;
    if (std::find(folded.begin(), folded.end(), p.name) != folded.end()) continue;
    folded.push_back(p.name);
    names.push_back(p.original);
  }
  return names;
}

std::vector<std::string> ProfileFile::KeysOf(const std::string& section) const {
  std::vector<std::string> keys, folded;
  const int header = FindSection(section);
  if (header < 0) return keys;
  const int end = SectionEnd(header);
  for (int i = header + 1; i < end; ++i) {
    const ParsedLine& p = parsed_[i];
    if (p.kind != ParsedLine::Key || std::find(folded.begin(), folded.end(), p.name) != folded.end()) continue;
    folded.push_back(p.name);
    keys.push_back(p.original);
  }
  return keys;
}

void ProfileFile::WriteString(const std::string& section, const std::string& key, const std::string& value) {
  // What would read back as something else, or spill into other lines, is refused.
  const auto hasLineBreak = [](const std::string& t) { return t.find_first_of("\r\n") != std::string::npos; };
  const std::string trimmedKey = Trim(key);
  // These checks come before anything changes, so a refused write leaves both the lines and the
  // file as they were.
  if (hasLineBreak(section) || section.find(']') != std::string::npos || hasLineBreak(key) ||
      key.find('=') != std::string::npos || StartsWith(trimmedKey, "[") || StartsWith(trimmedKey, ";") ||
      hasLineBreak(value))
    throw ProfileWriteError("cannot write [" + section + "] " + key + " to " + path_);
  // The key is written as given, untrimmed; a replaced entry takes the new spelling, and its whole
  // old line is overwritten.
  const std::string line = key + "=" + value;
  int header = FindSection(section);
  if (header < 0) {
    // A new section goes at the end, after one blank line unless the file already ends in a blank
    // line.
    if (!lines_.empty() && !Trim(lines_.back()).empty()) lines_.push_back("");
    lines_.push_back("[" + section + "]");
    lines_.push_back(line);
  } else {
    const Entry e = FindKey(header, key);
    if (e.line >= 0) {
      lines_[e.line] = line;
    } else {
      // After the section's last non-blank line, so blank separators stay between sections.
      int at = SectionEnd(header);
      while (at > header + 1 && Trim(lines_[at - 1]).empty()) --at;
      // Example: header at 0, "a=1" at 1, a blank at 2 and "[b]" at 3 give an end of 3, moved back
      // to 2, so the key goes before the blank.
      lines_.insert(lines_.begin() + at, line);
    }
  }
  Save();
}

void ProfileFile::WriteInteger(const std::string& section, const std::string& key, int value) {
  WriteString(section, key, std::to_string(value));
}

void ProfileFile::WriteBool(const std::string& section, const std::string& key, bool value) {
  WriteString(section, key, value ? "1" : "0");
}

void ProfileFile::WriteFloat(const std::string& section, const std::string& key, double value) {
  WriteString(section, key, FormatProfileFloat(value));
}

void ProfileFile::DeleteKey(const std::string& section, const std::string& key) {
  const Entry e = FindKey(FindSection(section), key);
  if (e.line < 0) return;
  // Only the first matching line goes, so a later duplicate of the key becomes the one read.
  lines_.erase(lines_.begin() + e.line);
  Save();
}

void ProfileFile::EraseSection(const std::string& section) {
  const int header = FindSection(section);
  if (header < 0) return;
  // Removes the header and every line up to the next header, comments and blanks included; a later
  // section of the same name then becomes the one found.
  lines_.erase(lines_.begin() + header, lines_.begin() + SectionEnd(header));
  Save();
}

void ProfileFile::SetDeferredWrites(bool deferred) {
  deferred_ = deferred;
  if (!deferred) Flush();
}

void ProfileFile::Flush() {
  if (!unsaved_) return;
  WriteFile();  // a failure throws and leaves the changes to save later
  unsaved_ = false;
}

void ProfileFile::Save() {
  // Without this, FindKey would return line numbers from before the change.
  Parse();
  unsaved_ = true;
  if (!deferred_) Flush();
}

void ProfileFile::WriteFile() {
  // Resolving the case again writes over an existing "Settings.ini" instead of making a new
  // "settings.ini" beside it.
  const std::string target = ExistingCaseOf(path_);
  std::string data;
  const char* eol = crlf_ ? "\r\n" : "\n";
  for (const std::string& l : lines_) data += l + eol;

  if (!ReplaceFileContents(target, data))
    throw ProfileWriteError("cannot write " + target);
}
