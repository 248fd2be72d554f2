/*
 * Each message goes to the innermost live recorder, else to the installed presenter, else to
 * standard error. Recorders form a stack through previous_, so they must be destroyed in reverse
 * order of creation.
 */
#include "messages.h"

#include <cstdio>

namespace {
MessageRecorder* gRecorder = nullptr;
std::function<void(const std::string&, const std::string&)> gPresenter;
}  // namespace

// The new recorder hides the one before it until its destructor puts that one back.
MessageRecorder::MessageRecorder() : previous_(gRecorder) { gRecorder = this; }
MessageRecorder::~MessageRecorder() { gRecorder = previous_; }

std::vector<std::string> MessageRecorder::Texts() const {
  std::vector<std::string> texts;
  for (const auto& m : messages_) texts.push_back(m.Text);
  return texts;
}

void SetMessagePresenter(std::function<void(const std::string&, const std::string&)> presenter) {
  gPresenter = std::move(presenter);
}

void ShowMessageBox(const std::string& text, const std::string& caption) {
  // A recorder comes before the presenter, so tests keep messages even after the GUI installs one.
  if (gRecorder) {
    gRecorder->messages_.push_back({text, caption});
  } else if (gPresenter) {
    gPresenter(text, caption);
  } else {
    std::fprintf(stderr, "%s: %s\n", caption.c_str(), text.c_str());
  }
}

void ShowMessage(const std::string& text) { ShowMessageBox(text, "Tessory"); }
