// Runs the built program as a user would, from a copy of the program folder, with
// the per-user folders in a temporary directory.
#include <signal.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QProcessEnvironment>
#include <QThread>

#include "platform/profile_file.h"
#include "tests/support/temp_dir.h"

namespace {

class ProgramTest : public ::testing::Test {
 protected:
  void SetUp() override {
    const char* built = std::getenv("LUMIVANE_PROGRAM_DIR");
    ASSERT_TRUE(built) << "LUMIVANE_PROGRAM_DIR names the built program folder";
    for (const char* name : {"lumivane6", "settings.in_", "English.ini"})
      ASSERT_TRUE(QFile::copy(QString(built) + "/" + name, QString::fromStdString(prog.File(name))));
  }

  QProcess* Start(const std::string& programName, const QStringList& args) {
    if (programName != "lumivane6") QFile::copy(QString::fromStdString(prog.File("lumivane6")), QString::fromStdString(prog.File(programName)));
    auto* p = new QProcess();
    processes.emplace_back(p);
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("XDG_CONFIG_HOME", QString::fromStdString(home.File("config")));
    env.insert("XDG_DATA_HOME", QString::fromStdString(home.File("data")));
    env.insert("QT_QPA_PLATFORM", "offscreen");
    p->setProcessEnvironment(env);
    p->start(QString::fromStdString(prog.File(programName)), args);
    EXPECT_TRUE(p->waitForStarted(5000));
    return p;
  }

  std::string Mode() const {
    return ProfileFile(home.File("config/Tessory/registry.ini")).ReadString("Software\\Tessory\\Lumivane 6", "mode", "");
  }

  // Waits until the running program has written its run mode.
  bool WaitForMode(const std::string& mode) {
    for (int i = 0; i < 200; ++i) {
      if (Mode() == mode) return true;
      QThread::msleep(50);
    }
    return false;
  }

  void Stop(QProcess* p) {
    p->terminate();  // closes the window as a user would
    EXPECT_TRUE(p->waitForFinished(10000));
  }

  TempDir prog, home;
  std::vector<std::unique_ptr<QProcess>> processes;
};

TEST_F(ProgramTest, OrdinaryRunSavesAndMarksItsEnd) {
  QProcess* p = Start("lumivane6", {"/S"});
  ASSERT_TRUE(WaitForMode("4"));  // "/S" on the ordinary program is an ordinary run
  Stop(p);
  EXPECT_EQ(Mode(), "-1");
  EXPECT_NE(prog.Read("settings.ini").find("screen format="), std::string::npos);
  EXPECT_EQ(p->exitCode(), 0);
  // The screen-saver copy it installed can run.
  const std::string saver = home.File("data/Tessory/screensavers/Lumivane 6.scr");
  EXPECT_EQ(ReadWholeFile(saver), prog.Read("lumivane6"));
  EXPECT_EQ(::access(saver.c_str(), X_OK), 0);
}

TEST_F(ProgramTest, ScreenSaverCopyRunsOnceAndWritesNoSettings) {
  // The user's settings exist before the run: the saver writes the run mode before
  // its settings are read, so a settings file it had to seed could still be in
  // the making when the mode shows.
  const std::string settings = prog.Write("settings.ini", "[settings]\nlong=12.5\ncaption=mine\n");
  QProcess* saver = Start("Lumivane 6.scr", {"/S"});
  ASSERT_TRUE(WaitForMode("3"));
  QProcess* second = Start("Lumivane 6.scr", {"/s"});
  EXPECT_TRUE(second->waitForFinished(10000));  // a second saver ends at once
  EXPECT_EQ(second->exitCode(), 0);
  EXPECT_EQ(Mode(), "3");
  Stop(saver);
  EXPECT_EQ(prog.Read("settings.ini"), ReadWholeFile(settings));
}

TEST_F(ProgramTest, ScreenSaverCopyWithoutArgumentsRunsNormally) {
  QProcess* p = Start("Lumivane 6.scr", {});
  EXPECT_TRUE(WaitForMode("4"));
  Stop(p);
}

TEST_F(ProgramTest, OneShotModesEndAtOnce) {
  struct Case {
    QStringList args;
    int status;
  } cases[] = {{{"/A", "12"}, 0},
               {{"-P", "abc"}, 2},
               {{"/a"}, 2},
               // No window of that id to draw into: a message, not a wait.
               {{"/P", "77"}, 2},
               {{"-window-id", "77"}, 2},
               {{"-window-id", "window"}, 2}};
  for (const auto& c : cases) {
    QProcess* p = Start("lumivane6", c.args);
    EXPECT_TRUE(p->waitForFinished(10000)) << c.args.join(' ').toStdString();
    EXPECT_EQ(p->exitCode(), c.status) << c.args.join(' ').toStdString();
  }
  EXPECT_EQ(Mode(), "");  // no main window was made
}

TEST_F(ProgramTest, WithoutADisplayItSaysWhatToDo) {
  QProcess p;
  QProcessEnvironment env;
  env.insert("HOME", QString::fromStdString(home.Path()));
  p.setProcessEnvironment(env);
  p.start(QString::fromStdString(prog.File("lumivane6")), {});
  ASSERT_TRUE(p.waitForFinished(10000));
  EXPECT_EQ(p.exitCode(), 1);
  EXPECT_TRUE(p.readAllStandardError().contains("scripts/run.sh"));
}

}  // namespace
