#include "app/state_file.h"

#include "base/file_io.h"

namespace tavoru {

void StateFile::write() {
  // The tests read what the screen shows: an animated move is written when
  // it has been seen to its end.
  if (!on() || !compose || (caughtUp && !caughtUp())) return;
  std::string text = compose().toStdString();
  if (text == last_) return;
  last_ = std::move(text);
  std::string error;
  // Read by the tests while the window runs, never needed after a crash.
  WriteFileWhole(path_, last_, error, Durable::No);
}

std::function<void(const QString&)> StateFile::dialogReporter() {
  if (!on()) return nullptr;
  return [this](const QString& lines) {
    dialog_ = lines;
    write();
  };
}

}  // namespace tavoru
