#include "messages.h"

#include <cstdio>

#include <QApplication>
#include <QMessageBox>

namespace {
MessageRecorder* gRecorder = nullptr;
}

MessageRecorder::MessageRecorder() : previous_(gRecorder) { gRecorder = this; }
MessageRecorder::~MessageRecorder() { gRecorder = previous_; }

std::vector<std::string> MessageRecorder::Texts() const {
  std::vector<std::string> texts;
  for (const auto& m : messages_) texts.push_back(m.Text);
  return texts;
}

void ShowMessageBox(const std::string& text, const std::string& caption) {
  if (gRecorder) {
    gRecorder->messages_.push_back({text, caption});
    return;
  }
  if (qobject_cast<QApplication*>(QCoreApplication::instance())) {
    QMessageBox box(QMessageBox::Question, QString::fromStdString(caption), QString::fromStdString(text),
                    QMessageBox::Ok);
    box.setWindowModality(Qt::ApplicationModal);
    box.exec();
  } else {
    std::fprintf(stderr, "%s: %s\n", caption.c_str(), text.c_str());
  }
}

void ShowMessage(const std::string& text) { ShowMessageBox(text, "Tessory"); }
