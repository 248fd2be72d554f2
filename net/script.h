#pragma once
// The small XML reader the news feed is read with. It is deliberately simple and
// forgiving: the file is cut into tokens at "<" and ">", end tags close the open
// element whatever name they carry, and each element keeps one text (its last text
// token, trimmed, with its character references decoded once).
#include <cstdint>
#include <deque>
#include <span>
#include <string>
#include <string_view>
#include <vector>

struct TscriptItem {
  std::string Name;
  std::string Text;
  std::span<const TscriptItem* const> Children;  // in document order; owned by the Tscript

  // The first child of that name (letter case included), or nullptr.
  const TscriptItem* Child(std::string_view name) const;
};

class Tscript {
 public:
  Tscript() = default;
  Tscript(const Tscript&) = delete;
  Tscript& operator=(const Tscript&) = delete;

  // Reads the file into the tree; false, and an empty tree, when the file cannot be
  // read or does not start with an XML declaration.
  bool LoadFile(const std::string& fileName);
  bool LoadBytes(std::string_view bytes);
  // The document element, or nullptr when the tree is empty.
  const TscriptItem* Document() const { return items_.empty() ? nullptr : &items_.front(); }

 private:
  void Clear();

  // Every element in document order, the document element first. Held flat so
  // that neither reading nor freeing a deeply nested file recurses.
  std::deque<TscriptItem> items_;
  // The children of every element side by side, so that a file of millions of
  // elements costs a few large allocations rather than one per element.
  std::vector<const TscriptItem*> children_;
};

// Decodes the character references of a text, left to right and each once; then
// every "|" becomes a carriage return and a line feed.
std::string DecodeScriptText(std::string_view text);
