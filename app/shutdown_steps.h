#pragma once
// Runs the steps of the shutdown one by one, each in its own guard: a failing step
// never stops the next. With debugging on, every freed object and every failure is
// reported in a message box.
#include <functional>
#include <memory>
#include <string>

#include "platform/messages.h"

class ShutdownSteps {
 public:
  explicit ShutdownSteps(bool debug) : debug_(debug) {}

  // Runs the action; a failure is reported as "error: " + tag.
  void Step(const std::string& tag, const std::function<void()>& action) {
    try {
      action();
    } catch (...) {
      Report("error: " + tag);
    }
  }

  // Frees an owned object: "unassign: " + class name before, "error: nil" when
  // there is none, "error: " + class name when freeing fails.
  template <class T>
  void Free(std::unique_ptr<T>& object, const std::string& className) {
    Report("unassign: " + className);
    if (!object) {
      Report("error: nil");
      return;
    }
    try {
      object.reset();
    } catch (...) {
      Report("error: " + className);
    }
  }

  // A named picture its owner frees: `release` is false when there was none.
  void FreePicture(const std::string& name, const std::string& className, const std::function<bool()>& release) {
    Report("unassign " + name + ": " + className);
    try {
      if (!release()) Report("error: " + name + " nil");
    } catch (...) {
      Report("error: " + name + " " + className);
    }
  }

  void Report(const std::string& text) const {
    if (debug_) ShowMessage(text);
  }

 private:
  bool debug_;
};
