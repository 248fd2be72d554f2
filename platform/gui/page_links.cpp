#include "page_links.h"

#include <cstdint>

namespace {

bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f'; }
bool IsLetter(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }
char LowerAscii(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

bool EqualsLower(std::string_view text, std::string_view lower) {
  if (text.size() != lower.size()) return false;
  for (std::size_t i = 0; i < text.size(); ++i)
    if (LowerAscii(text[i]) != lower[i]) return false;
  return true;
}

void AppendUtf8(std::string& out, std::uint32_t cp) {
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
}

// The character a reference's name (between "&" and ";") stands for; false for
// names it does not know, which then stay as they are written.
bool ReferenceCharacter(std::string_view name, std::string& out) {
  if (name == "amp") return out += '&', true;
  if (name == "lt") return out += '<', true;
  if (name == "gt") return out += '>', true;
  if (name == "quot") return out += '"', true;
  if (name == "apos") return out += '\'', true;
  if (name == "nbsp") return AppendUtf8(out, 0xA0), true;
  if (name.size() < 2 || name[0] != '#') return false;
  const bool hex = name[1] == 'x' || name[1] == 'X';
  const std::string_view digits = name.substr(hex ? 2 : 1);
  if (digits.empty()) return false;
  std::uint32_t cp = 0;
  for (char c : digits) {
    std::uint32_t d;
    if (c >= '0' && c <= '9')
      d = static_cast<std::uint32_t>(c - '0');
    else if (hex && LowerAscii(c) >= 'a' && LowerAscii(c) <= 'f')
      d = static_cast<std::uint32_t>(LowerAscii(c) - 'a' + 10);
    else
      return false;
    cp = cp * (hex ? 16 : 10) + d;
    if (cp > 0x10FFFF) return false;
  }
  if (cp == 0 || (cp >= 0xD800 && cp <= 0xDFFF)) return false;
  AppendUtf8(out, cp);
  return true;
}

// An attribute value with its character references decoded. A reference's name
// is looked for only a few characters ahead, so a value full of "&" stays linear.
std::string DecodeReferences(std::string_view value) {
  constexpr std::size_t kLongestName = 10;
  std::string out;
  out.reserve(value.size());
  for (std::size_t i = 0; i < value.size(); ++i) {
    if (value[i] == '&') {
      const std::size_t end = value.substr(i + 1, kLongestName + 1).find(';');
      if (end != std::string_view::npos && ReferenceCharacter(value.substr(i + 1, end), out)) {
        i += end + 1;
        continue;
      }
    }
    out += value[i];
  }
  return out;
}

// Reads a page one tag at a time.
class TagScanner {
 public:
  explicit TagScanner(std::string_view html) : html_(html) {}

  // Reads the attributes of a start tag whose name has just been read, up to and
  // including its ">", and gives the link when the tag is an anchor with an href.
  void ReadAttributes(bool anchor, std::vector<PageLink>& links) {
    bool hasHref = false;
    PageLink link;
    for (;;) {
      while (at_ < html_.size() && (IsBlank(html_[at_]) || html_[at_] == '/')) ++at_;
      if (at_ >= html_.size()) break;
      if (html_[at_] == '>') {
        ++at_;
        break;
      }
      const std::size_t nameStart = at_;
      while (at_ < html_.size() && !IsBlank(html_[at_]) && html_[at_] != '=' && html_[at_] != '>' &&
             html_[at_] != '/')
        ++at_;
      const std::string_view name = html_.substr(nameStart, at_ - nameStart);
      if (at_ == nameStart) ++at_;  // a lone "=": passed over
      std::string_view value;
      const std::size_t afterName = at_;
      while (at_ < html_.size() && IsBlank(html_[at_])) ++at_;
      if (at_ < html_.size() && html_[at_] == '=') {
        ++at_;
        while (at_ < html_.size() && IsBlank(html_[at_])) ++at_;
        value = ReadValue();
      } else {
        at_ = afterName;  // an attribute without a value
      }
      if (!anchor) continue;
      if (EqualsLower(name, "href") && !hasHref) {
        hasHref = true;
        link.Href = DecodeReferences(value);
      } else if (EqualsLower(name, "target")) {
        link.BlankTarget = EqualsLower(DecodeReferences(value), "_blank");
      }
    }
    if (hasHref) links.push_back(std::move(link));
  }

  std::vector<PageLink> Scan() {
    std::vector<PageLink> links;
    while (at_ < html_.size()) {
      const std::size_t open = html_.find('<', at_);
      if (open == std::string_view::npos) break;
      at_ = open + 1;
      if (html_.substr(open, 4) == "<!--") {
        const std::size_t close = html_.find("-->", open + 4);
        at_ = close == std::string_view::npos ? html_.size() : close + 3;
      } else if (at_ < html_.size() && (html_[at_] == '/' || html_[at_] == '!' || html_[at_] == '?')) {
        const std::size_t close = html_.find('>', at_);  // end tags, declarations
        at_ = close == std::string_view::npos ? html_.size() : close + 1;
      } else if (at_ < html_.size() && IsLetter(html_[at_])) {
        const std::size_t nameStart = at_;
        while (at_ < html_.size() && !IsBlank(html_[at_]) && html_[at_] != '>' && html_[at_] != '/') ++at_;
        ReadAttributes(EqualsLower(html_.substr(nameStart, at_ - nameStart), "a"), links);
      }
      // Any other "<" is text.
    }
    return links;
  }

 private:
  // A quoted value runs to its closing quote (or the end of the page); a bare one
  // to the next blank or ">".
  std::string_view ReadValue() {
    if (at_ >= html_.size()) return {};
    const char quote = html_[at_];
    if (quote == '"' || quote == '\'') {
      const std::size_t close = html_.find(quote, at_ + 1);
      const std::size_t end = close == std::string_view::npos ? html_.size() : close;
      const std::string_view value = html_.substr(at_ + 1, end - at_ - 1);
      at_ = end == html_.size() ? end : end + 1;
      return value;
    }
    const std::size_t start = at_;
    while (at_ < html_.size() && !IsBlank(html_[at_]) && html_[at_] != '>') ++at_;
    return html_.substr(start, at_ - start);
  }

  std::string_view html_;
  std::size_t at_ = 0;
};

}  // namespace

std::vector<PageLink> ScanLinks(std::string_view html) { return TagScanner(html).Scan(); }
