// The state file of the automated tests: when TAVORU_STATE_FILE names a
// file, the window writes there what it shows (mode, tiles, the places to
// click, the open dialog...) each time that changes, so a test driving the
// real window can wait for a state instead of sleeping.  Without the
// variable nothing is composed or written.
#pragma once

#include <QString>
#include <functional>
#include <string>

namespace tavoru {

class StateFile {
 public:
  // path: empty for none.
  explicit StateFile(std::string path = {}) : path_(std::move(path)) {}

  bool on() const { return !path_.empty(); }

  // Set by the window: the whole text, and whether the window has started
  // and the screen shows the game as it stands (no animated move under way).
  std::function<QString()> compose;
  std::function<bool()> started, caughtUp;

  // Writes the state when it changed, once the window has started.
  void update() {
    if (on() && (!started || started())) write();
  }
  // Writes it when it changed, started or not.
  void write();

  // Lines about the open dialog; a reporter hands them in while it runs.
  const QString& dialog() const { return dialog_; }
  void setDialog(const QString& lines) { dialog_ = lines; }
  void clearDialog() { dialog_.clear(); }
  std::function<void(const QString&)> dialogReporter();

 private:
  std::string path_;
  std::string last_;
  QString dialog_;
};

}  // namespace tavoru
