#pragma once
// Hands an address or a file to the desktop's own opener (QDesktopServices: the
// user's browser, mail program or the program for the file's type). Only web and
// mail addresses (http, https, mailto) and existing local files inside a given
// folder are handed over; anything else ("javascript:", "smb://", a file elsewhere)
// is refused quietly. Returns at once: the desktop starts the program on its own.
#include <string>

// `target` is an address or a local file, as a full name ("/data/log/a.txt", which
// may hold "#" or "?") or as a "file:" address. True when it was handed over.
bool OpenOnDesktop(const std::string& target, const std::string& folder);
