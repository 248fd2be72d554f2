#pragma once
// What the fuzz targets share: a private scratch folder for the files a reader or
// writer makes, and the cutting of one input into the several files a reader takes.
//
// Linked into every target (fuzz_support.cpp) is also a guard: opening any socket
// aborts the run, and directories may be made only inside the scratch folder, so a
// fuzzed file that names a folder elsewhere cannot litter the machine.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

// The process's scratch folder (with a trailing "/"), made on first use under
// $TMPDIR (or /tmp) and made the working directory, so relative names land in it.
const std::string& ScratchDir();

// What separates the files of an input made of several files.
inline constexpr std::string_view kPartSeparator = "\n--8<--\n";

// The input cut at the separators into exactly `count` parts; the last part takes
// the rest, missing parts are empty.
std::vector<std::string> InputParts(const std::uint8_t* data, std::size_t size, std::size_t count);

// Writes the bytes to a file of the scratch folder and returns its full name.
std::string WriteScratchFile(const std::string& name, std::string_view bytes);
