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
// blank that follows it; a "/" in what is left makes the element empty.
void ReadStartTag(const std::string& token, std::string& name, bool& empty) {
  const std::string_view tag =
      token.size() >= 2 ? std::string_view(token).substr(1, token.size() - 2) : std::string_view();
  const std::size_t blank = tag.find(' ');
  if (blank == std::string_view::npos) {
    name = tag;
    empty = tag.find('/') != std::string_view::npos;
    return;
  }
  name = tag.substr(0, blank);
  // Where what is left starts; moved on, never copied, so that a tag of many
  // attributes takes one pass.
  std::size_t rest = blank + 1;
  for (std::size_t open; (open = tag.find('"', rest)) != std::string_view::npos;) {
    const std::size_t close = tag.find('"', open + 1);
    if (close == std::string_view::npos) {
      rest = tag.size();  // an unclosed value runs to the end of the tag
      break;
    }
    rest = close + 1;
    if (rest < tag.size() && tag[rest] == ' ') ++rest;
  }
  empty = tag.find('/', rest) != std::string_view::npos;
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
    items_.clear();
    return false;
  }
  std::stringstream bytes;
  bytes << in.rdbuf();
  return LoadBytes(bytes.str());
}

bool Tscript::LoadBytes(std::string_view bytes) {
  items_.clear();
  TokenReader tokens(bytes);
  std::string token;
  bool more = tokens.Next(token);
  while (more && StartsWith(token, "<!")) more = tokens.Next(token);
  if (!more || !StartsWith(token, "<?xml")) return false;
  do more = tokens.Next(token);
  while (more && (StartsWith(token, "<!") || StartsWith(token, "<?")));
  if (!more) return true;  // a declaration without a document element

  // The open elements, innermost last. The end of the bytes closes them all.
  std::vector<TscriptItem*> open;
  auto startElement = [&](TscriptItem* parent) {
    TscriptItem* item = &items_.emplace_back();
    bool empty;
    ReadStartTag(token, item->Name, empty);
    if (parent) parent->Children.push_back(item);
    if (!empty) open.push_back(item);
  };
  startElement(nullptr);
  while (!open.empty() && tokens.Next(token)) {
    if (token.find("<!") != std::string::npos) continue;
    if (StartsWith(token, "</"))
      open.pop_back();
    else if (StartsWith(token, "<"))
      startElement(open.back());
    else
      open.back()->Text = DecodeScriptText(Trim(token));
  }
  return true;
}
