/*
 * Starts lumivane-cli from the folder in LUMIVANE_PROGRAM_DIR, or the current one, and collects
 * its exit code and both output streams.
 */
#include "cli_run.h"

#include <cstdlib>

#include <QProcess>

CliRun RunCli(const QStringList& args) {
  const char* dir = std::getenv("LUMIVANE_PROGRAM_DIR");
  QProcess process;
  process.start(QString(dir ? dir : ".") + "/lumivane-cli", args);
  CliRun run;
  // A run still going after thirty seconds keeps status -1 and empty output.
  if (!process.waitForFinished(30000)) return run;
  run.status = process.exitCode();
  run.out = process.readAllStandardOutput();
  run.err = process.readAllStandardError();
  return run;
}
