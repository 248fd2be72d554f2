#pragma once
// Task-modal message boxes. The GUI library shows them (UseDesktopServices); a
// program without one prints them on standard error. Tests install a recorder so
// that messages are kept instead of shown.
#include <functional>
#include <string>
#include <vector>

// The message box of the program: caption "Tessory", question icon.
void ShowMessage(const std::string& text);
// A message box with another caption.
void ShowMessageBox(const std::string& text, const std::string& caption);
// Shows every message from now on (the GUI library installs a message box).
void SetMessagePresenter(std::function<void(const std::string& text, const std::string& caption)> presenter);

// While one exists, messages are appended to it and nothing is shown.
class MessageRecorder {
 public:
  MessageRecorder();
  ~MessageRecorder();
  MessageRecorder(const MessageRecorder&) = delete;
  MessageRecorder& operator=(const MessageRecorder&) = delete;

  struct Message {
    std::string Text;
    std::string Caption;
  };
  const std::vector<Message>& Messages() const { return messages_; }
  std::vector<std::string> Texts() const;

 private:
  friend void ShowMessageBox(const std::string&, const std::string&);
  std::vector<Message> messages_;
  MessageRecorder* previous_;
};
