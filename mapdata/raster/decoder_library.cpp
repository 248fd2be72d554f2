/*
 * Loads the decoder library from one directory and resolves its five operations into the public
 * function pointers; the object counts as loaded only when all five resolve. Shared() builds one
 * process-wide instance on its first call, from the directory given to SetSharedDirectory or else
 * the program's directory, so that directory must be set before the first call.
 */
#include "decoder_library.h"

#include <dlfcn.h>

#include "platform/os.h"
#include "platform/paths.h"
#include "platform/processes.h"

namespace {

std::string& SharedDirectory() {
  static std::string directory;
  return directory;
}

std::string ProgramDirectory() {
  // Without a Tos instance the directory of the running executable itself is used.
  if (const Tos* os = Tos::Instance()) return os->ExeDir;
  return DirectoryOf(OwnExecutablePath());
}

template <typename Function>
bool Resolve(void* handle, const char* name, Function& function) {
  function = reinterpret_cast<Function>(::dlsym(handle, name));
  return function != nullptr;
}

}  // namespace

DecoderLibrary::DecoderLibrary(const std::string& directory) : path_(WithTrailingSlash(directory) + kFileName) {
  if (!Tos::FileThere(path_)) return;
  // RTLD_NOLOAD first: a library already in the process is taken as it is.
  void* handle = ::dlopen(path_.c_str(), RTLD_NOW | RTLD_LOCAL | RTLD_NOLOAD);
  if (!handle) handle = ::dlopen(path_.c_str(), RTLD_NOW | RTLD_LOCAL);
  if (!handle) return;
  if (Resolve(handle, "NCScbmOpenFileView", OpenFileView) && Resolve(handle, "NCScbmGetViewFileInfo", GetViewFileInfo) &&
      Resolve(handle, "NCScbmSetFileView", SetFileView) && Resolve(handle, "NCScbmReadViewLineBGR", ReadViewLineBGR) &&
      Resolve(handle, "NCScbmCloseFileView", CloseFileView)) {
    handle_ = handle;
    return;
  }
  ::dlclose(handle);
  OpenFileView = nullptr;
  GetViewFileInfo = nullptr;
  SetFileView = nullptr;
  ReadViewLineBGR = nullptr;
  CloseFileView = nullptr;
}

const DecoderLibrary& DecoderLibrary::Shared() {
  static const DecoderLibrary shared(SharedDirectory().empty() ? ProgramDirectory() : SharedDirectory());
  return shared;
}

void DecoderLibrary::SetSharedDirectory(const std::string& directory) { SharedDirectory() = directory; }
