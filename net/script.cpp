#include "script.h"

#include <fstream>
#include <sstream>

#include "platform/paths.h"
#include "platform/text.h"

namespace {

// Cuts the bytes into tokens. Tabs, line feeds and carriage returns are dropped
// everywhere; a blank is dropped while the token is still empty. A "<" ends a
// token that is not empty (a text token) and starts the next; a ">" ends the
// token it belongs to; the end of the bytes ends the last token.
class TokenReader {
 public:
  explicit TokenReader(std::string_view bytes) : bytes_(bytes) {}

  bool Next(std::string& token) {
    token.clear();
    while (at_ < bytes_.size()) {
      const char c = bytes_[at_];
      if (c == '<' && !token.empty()) return true;  // the "<" starts the next token
      ++at_;
      if (c == '\t' || c == '\n' || c == '\r') continue;
      if (c == ' ' && token.empty()) continue;
      token += c;
      if (c == '>') return true;
    }
    return !token.empty();
  }

 private:
  std::string_view bytes_;
  std::size_t at_ = 0;
};

// The name of an element and whether it is empty, from its start tag token. The
// tag text is the token without its first and last character. After the name,
// attributes (name="value") are passed over, each up to its closing quote and the
// blank that follows it; a "/" in what is left makes the element empty. The
// tag is read once from left to right, so a tag of megabytes costs no more than
// its length.
void ReadStartTag(std::string_view token, std::string& name, bool& empty) {
  const std::string_view tag = token.size() >= 2 ? token.substr(1, token.size() - 2) : std::string_view();
  const std::size_t blank = tag.find(' ');
  if (blank == std::string_view::npos) {
    name = tag;
    empty = tag.find('/') != std::string_view::npos;
    return;
  }
  name = tag.substr(0, blank);
  std::size_t at = blank + 1;  // the start of what is left of the tag
  for (;;) {
    const std::size_t open = tag.find('"', at);
    if (open == std::string_view::npos) break;
    const std::size_t close = tag.find('"', open + 1);
    if (close == std::string_view::npos) {
      at = tag.size();  // an unclosed value runs to the end of the tag
      break;
    }
    at = close + 1;
    if (at < tag.size() && tag[at] == ' ') ++at;
  }
  empty = tag.find('/', at) != std::string_view::npos;
}

bool ParseCodePoint(std::string_view digits, int base, char32_t& cp) {
  if (digits.empty()) return false;
  char32_t value = 0;
  for (char c : digits) {
    int d;
    if (c >= '0' && c <= '9')
      d = c - '0';
    else if (base == 16 && c >= 'a' && c <= 'f')
      d = c - 'a' + 10;
    else if (base == 16 && c >= 'A' && c <= 'F')
      d = c - 'A' + 10;
    else
      return false;
    value = value * static_cast<char32_t>(base) + static_cast<char32_t>(d);
    if (value > 0x10FFFF) return false;
  }
  if (value == 0 || (value >= 0xD800 && value <= 0xDFFF)) return false;
  cp = value;
  return true;
}

// What one reference (from "&" up to, not including, its ";") stands for: the
// four named ones, a decimal ("&#8217") or hexadecimal ("&#x2019") character, or
// nothing for any other.
std::string ReferenceText(std::string_view reference) {
  if (reference == "&lt") return "<";
  if (reference == "&gt") return ">";
  if (reference == "&amp") return "&";
  if (reference == "&quot") return "\"";
  if (reference.substr(0, 2) != "&#") return {};
  const std::string_view number = reference.substr(2);
  const bool hex = !number.empty() && (number[0] == 'x' || number[0] == 'X');
  char32_t cp;
  return ParseCodePoint(hex ? number.substr(1) : number, hex ? 16 : 10, cp) ? Utf8Of(cp) : std::string();
}

}  // namespace

const TscriptItem* TscriptItem::Child(std::string_view name) const {
  for (const TscriptItem* child : Children)
    if (child->Name == name) return child;
  return nullptr;
}

std::string DecodeScriptText(std::string_view text) {
  std::string decoded;
  std::size_t at = 0;
  while (at < text.size()) {
    const std::size_t amp = text.find('&', at);
    const std::size_t semicolon = amp == std::string_view::npos ? amp : text.find(';', amp);
    if (semicolon == std::string_view::npos) {  // no (further) reference: a lone "&" stays
      decoded.append(text.substr(at));
      break;
    }
    decoded.append(text.substr(at, amp - at));
    decoded += ReferenceText(text.substr(amp, semicolon - amp));
    at = semicolon + 1;
  }
  std::string out;
  out.reserve(decoded.size());
  for (char c : decoded) {
    if (c == '|')
      out += "\r\n";
    else
      out += c;
  }
  return out;
}

bool Tscript::LoadFile(const std::string& fileName) {
  std::ifstream in(ExistingCaseOf(fileName), std::ios::binary);
  if (!in) {
    Clear();
    return false;
  }
  std::stringstream bytes;
  bytes << in.rdbuf();
  return LoadBytes(bytes.str());
}

void Tscript::Clear() {
  items_.clear();
  children_.clear();
}

bool Tscript::LoadBytes(std::string_view bytes) {
  Clear();
  TokenReader tokens(bytes);
  std::string token;
  bool more = tokens.Next(token);
  while (more && StartsWith(token, "<!")) more = tokens.Next(token);
  if (!more || !StartsWith(token, "<?xml")) return false;
  do more = tokens.Next(token);
  while (more && (StartsWith(token, "<!") || StartsWith(token, "<?")));
  if (!more) return true;  // a declaration without a document element

  constexpr std::uint32_t kNoParent = UINT32_MAX;
  std::vector<std::uint32_t> parents;  // of every element, by index
  // The open elements, innermost last. The end of the bytes closes them all.
  std::vector<std::uint32_t> open;
  auto startElement = [&](std::uint32_t parent) {
    bool empty;
    ReadStartTag(token, items_.emplace_back().Name, empty);
    parents.push_back(parent);
    if (!empty) open.push_back(static_cast<std::uint32_t>(items_.size() - 1));
  };
  startElement(kNoParent);
  while (!open.empty() && tokens.Next(token)) {
    if (token.find("<!") != std::string::npos) continue;
    if (StartsWith(token, "</"))
      open.pop_back();
    else if (StartsWith(token, "<"))
      startElement(open.back());
    else
      items_[open.back()].Text = DecodeScriptText(Trim(token));
  }

  // Lay the children out parent by parent: count them, give each parent its
  // range, then fill the ranges in document order.
  std::vector<std::uint32_t> first(items_.size() + 1, 0);
  for (std::uint32_t parent : parents)
    if (parent != kNoParent) ++first[parent + 1];
  for (std::size_t i = 1; i < first.size(); ++i) first[i] += first[i - 1];
  children_.resize(first.back());
  std::vector<std::uint32_t> next(first.begin(), first.end() - 1);
  for (std::size_t i = 0; i < parents.size(); ++i)
    if (parents[i] != kNoParent) children_[next[parents[i]]++] = &items_[i];
  for (std::size_t i = 0; i < items_.size(); ++i)
    items_[i].Children = std::span<const TscriptItem* const>(children_.data() + first[i], first[i + 1] - first[i]);
  return true;
}
