// Fuzz target: any bytes read as "network.ini" by the network monitor. Loading
// reads settings and servers only: no ping starts, and the guard of
// fuzz_support.cpp stops the run should anything open a socket.
#include <cstdlib>

#include <QCoreApplication>

#include "fuzz_support.h"
#include "memory_file.h"
#include "net/ping.h"

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
  static QCoreApplication application(*argc, *argv);
  ScratchDir();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static MemoryFile file;
  static Tping monitor("", ScratchDir());  // no registry key
  file.Replace(data, size);
  monitor.Load(file.Path());
  if (monitor.Timer().isActive()) std::abort();
  for (int i = 0; i < monitor.ServerCount(); ++i) {
    if (monitor.IsPinging(i)) std::abort();
    monitor.InfoLines(i);
    monitor.MarkerRadius(i, 1);
  }
  monitor.ServerAt(1, 0, 0);
  return 0;
}
