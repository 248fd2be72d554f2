#pragma once
// File names. The program names its data files without regard to letter case
// ("settings.ini" and "Settings.ini" are one file), so every open and existence
// test goes through ExistingCaseOf.
#include <string>

// The path with its last component spelled as an existing entry of its directory
// that matches it without regard to case; the path itself when it exists as given
// or nothing matches.
std::string ExistingCaseOf(const std::string& path);
// The directory part of a name, with a trailing "/" ("" when there is none).
std::string DirectoryOf(const std::string& path);
// The name after the last "/".
std::string FileNameOf(const std::string& path);
// The extension after the last "." of the file name, without the dot ("" when none).
std::string ExtensionOf(const std::string& path);
// The directory with exactly one trailing "/".
std::string WithTrailingSlash(const std::string& dir);
bool DirectoryExists(const std::string& dir);
