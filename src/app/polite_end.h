// A polite end: SIGTERM (logout, shutdown), SIGINT (Ctrl+C in a terminal)
// and SIGHUP (the terminal went away) close the window the way Exit does,
// so that the settings, the hall of fame and the quicksave are written.
#pragma once

#include <QObject>

class QSocketNotifier;
class QWidget;

namespace tavoru {

class PoliteEnd : public QObject {
 public:
  // Watches the three signals from now on and closes `window` when one
  // comes; only one PoliteEnd may exist at a time.
  explicit PoliteEnd(QWidget* window);
  ~PoliteEnd() override;

 private:
  void closeWindow();

  QWidget* window_;
  QSocketNotifier* notifier_ = nullptr;
};

}  // namespace tavoru
