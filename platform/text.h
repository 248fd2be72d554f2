#pragma once
// Text helpers. The program's own text is UTF-8 in std::string. Files written by
// older versions of the program are in windows-1252; readers accept both.
#include <memory>
#include <string>
#include <string_view>

class QCollator;

bool IsValidUtf8(std::string_view bytes);
// windows-1252 bytes to UTF-8.
std::string Cp1252ToUtf8(std::string_view bytes);
// The bytes as they are when they are valid UTF-8, else read as windows-1252.
std::string TextFromFileBytes(std::string_view bytes);
// UTF-8 to windows-1252; a character that windows-1252 lacks becomes `missing`
// (by default "?"), given the code point.
std::string Utf8ToCp1252(std::string_view utf8, std::string (*missing)(char32_t) = nullptr);
// The windows-1252 byte of a code point, or -1 when windows-1252 has none.
int Cp1252ByteOf(char32_t cp);
// One code point as UTF-8.
std::string Utf8Of(char32_t cp);
// UTF-8 text without its last character, however many bytes that takes.
std::string_view WithoutLastCharacter(std::string_view utf8);

std::string ToLowerAscii(std::string_view s);
std::string ToUpperAscii(std::string_view s);
bool EqualsIgnoreCase(std::string_view a, std::string_view b);
// Compares without regard to ASCII letter case: <0, 0, >0.
int CompareIgnoreCase(std::string_view a, std::string_view b);
// The text with the letter case of every letter folded, not only ASCII ("Ö" and
// "ö" give the same), for comparing names without regard to case.
std::string FoldedCase(std::string_view utf8);
bool EqualsFoldingCase(std::string_view a, std::string_view b);

// Orders names as a reader expects in an alphabetical list, without regard to letter
// case and with accented letters among their plain ones ("Ölands" among the O's),
// by the collation of the default locale. A sort comparator.
class NameOrder {
 public:
  NameOrder();
  bool operator()(std::string_view a, std::string_view b) const;

 private:
  std::shared_ptr<const QCollator> collator_;
};

bool StartsWith(std::string_view s, std::string_view prefix);
bool EndsWithIgnoreCase(std::string_view s, std::string_view suffix);
// Removes blanks and control characters (bytes up to 32) from both ends.
std::string Trim(std::string_view s);

// Numbers written with "." as the decimal point, whatever the process's C locale.
// The longest prefix that reads as a number (leading blanks, a sign, digits, a
// point, an exponent); 0 when nothing reads.
double ParseDecimalPrefix(std::string_view text);
// True when the whole text (blanks around it allowed) is one finite number.
bool ParseDecimal(std::string_view text, double& out);
// Up to `significantDigits` significant digits, trailing zeros dropped ("%g" style).
std::string FormatDecimal(double value, int significantDigits = 15);
