#pragma once
// The picture decoder library "ncsecw.so", loaded at run time from a directory and
// its five operations resolved by name. The program shares one instance, loaded
// from the program's directory at first use and kept until the process ends.
#include <string>

#include "platform/ncsecw/ncsecw.h"

class DecoderLibrary {
 public:
  static constexpr const char* kFileName = "ncsecw.so";

  // Loads the library from the directory. It counts as not loaded when the file is
  // not there, cannot be loaded, or lacks one of the five operations.
  explicit DecoderLibrary(const std::string& directory);
  // Libraries stay loaded until the process ends.
  ~DecoderLibrary() = default;
  DecoderLibrary(const DecoderLibrary&) = delete;
  DecoderLibrary& operator=(const DecoderLibrary&) = delete;

  // The process's library, loaded at the first call from the program's directory
  // (or the one given to SetSharedDirectory before that call).
  static const DecoderLibrary& Shared();
  // Where Shared() looks, for processes that run outside the program folder (tests).
  static void SetSharedDirectory(const std::string& directory);

  bool Loaded() const { return handle_ != nullptr; }
  const std::string& Path() const { return path_; }

  NcsOpenFileView OpenFileView = nullptr;
  NcsGetViewFileInfo GetViewFileInfo = nullptr;
  NcsSetFileView SetFileView = nullptr;
  NcsReadViewLineBGR ReadViewLineBGR = nullptr;
  NcsCloseFileView CloseFileView = nullptr;

 private:
  std::string path_;
  void* handle_ = nullptr;
};
