#pragma once
// An initialisation file read and written with Windows profile-file semantics:
// section and key names compared without regard to case, the first of duplicates
// wins, a missing key or an unparsable value gives the default, integers may be
// written "0x..", booleans are 1 and 0, reals use the locale's decimal separator.
// Every write goes straight to the file and keeps all other lines (keys, sections,
// comments) as they were. A missing file reads as empty and is created on write.
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

class ProfileWriteError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

class ProfileFile {
 public:
  explicit ProfileFile(std::string path);

  const std::string& Path() const { return path_; }
  void Reload();

  std::string ReadString(const std::string& section, const std::string& key, const std::string& def) const;
  int ReadInteger(const std::string& section, const std::string& key, int def) const;
  bool ReadBool(const std::string& section, const std::string& key, bool def) const;
  double ReadFloat(const std::string& section, const std::string& key, double def) const;
  bool ValueExists(const std::string& section, const std::string& key) const;
  bool SectionExists(const std::string& section) const;
  // Section names in file order, duplicates left out.
  std::vector<std::string> SectionNames() const;
  // Key names of a section in file order.
  std::vector<std::string> KeysOf(const std::string& section) const;

  // Each write saves the file at once (unless writes are deferred); a failure
  // throws ProfileWriteError, as does a write the file cannot hold (a line break
  // anywhere, "]" in the section, "=" in the key or a key that reads as a section
  // or a comment), which changes nothing.
  void WriteString(const std::string& section, const std::string& key, const std::string& value);
  void WriteInteger(const std::string& section, const std::string& key, int value);
  void WriteBool(const std::string& section, const std::string& key, bool value);
  void WriteFloat(const std::string& section, const std::string& key, double value);
  void DeleteKey(const std::string& section, const std::string& key);
  void EraseSection(const std::string& section);

  // Several writes saved as one: while deferred, writes change only the lines in
  // memory, and Flush (or leaving deferral) saves the file once.
  void SetDeferredWrites(bool deferred);
  void Flush();

 private:
  struct Entry {
    int line = -1;
    std::string key;
    std::string rawValue;
  };
  // What each line is, read once after every change: section headers and entries
  // with their names folded to lower case, so lookups do not re-read the text.
  struct ParsedLine {
    enum Kind { Other, Header, Key } kind = Other;
    std::string name;      // decoded, lower case
    std::string original;  // decoded, as written
    std::string rawValue;  // for keys: the value as the file holds it
  };
  void Parse();
  int FindSection(const std::string& section) const;  // header line index or -1
  int SectionEnd(int headerLine) const;                // first line after the section
  Entry FindKey(int headerLine, const std::string& key) const;
  std::optional<std::string> RawValue(const std::string& section, const std::string& key) const;
  void Save();  // after a change: the file now, or at Flush when deferred
  void WriteFile();

  std::string path_;
  std::vector<std::string> lines_;
  std::vector<ParsedLine> parsed_;
  bool crlf_ = false;
  bool deferred_ = false;
  bool unsaved_ = false;
};

// Number texts as profile files hold them.
bool ParseProfileInteger(const std::string& text, int& out);
bool ParseLocaleFloat(const std::string& text, double& out);
std::string FormatProfileFloat(double value);
