#pragma once
// Runs the built lumivane-cli (from $LUMIVANE_PROGRAM_DIR, which CTest sets).
#include <QByteArray>
#include <QStringList>

struct CliRun {
  int status = -1;  // -1 when it did not finish
  QByteArray out, err;
};

CliRun RunCli(const QStringList& args);
