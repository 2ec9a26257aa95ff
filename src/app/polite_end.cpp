#include "app/polite_end.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/socket.h>
#include <unistd.h>

#include <QApplication>
#include <QDialog>
#include <QMenu>
#include <QSocketNotifier>
#include <QWidget>

#include <array>
#include <cerrno>

namespace tavoru {

namespace {

// A handler may do almost nothing: it writes one byte, and the event loop
// reads it on the window's thread (the usual self-pipe).
int wakeFd[2] = {-1, -1};
constexpr std::array<int, 3> kSignals = {SIGTERM, SIGINT, SIGHUP};

void OnSignal(int) {
  const int saved = errno;
  const char byte = 1;
  [[maybe_unused]] const ssize_t n = ::write(wakeFd[1], &byte, 1);
  errno = saved;
}

}  // namespace

PoliteEnd::PoliteEnd(QWidget* window) : window_(window) {
  if (::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0, wakeFd) != 0) return;
  notifier_ = new QSocketNotifier(wakeFd[0], QSocketNotifier::Read, this);
  connect(notifier_, &QSocketNotifier::activated, this, [this] {
    char drain[64];
    while (::read(wakeFd[0], drain, sizeof drain) > 0) {
    }
    closeWindow();
  });
  struct sigaction sa {};
  sa.sa_handler = OnSignal;
  sigemptyset(&sa.sa_mask);
  sa.sa_flags = SA_RESTART;
  for (int s : kSignals) ::sigaction(s, &sa, nullptr);
}

PoliteEnd::~PoliteEnd() {
  struct sigaction sa {};
  sa.sa_handler = SIG_DFL;
  sigemptyset(&sa.sa_mask);
  for (int s : kSignals) ::sigaction(s, &sa, nullptr);
  for (int& fd : wakeFd) {
    if (fd >= 0) ::close(fd);
    fd = -1;
  }
}

// An open menu or dialog runs an event loop of its own: the window's close
// would wait for it, so they go first, as if the player had pressed Esc.
void PoliteEnd::closeWindow() {
  while (QWidget* popup = QApplication::activePopupWidget()) popup->close();
  for (QWidget* w : QApplication::topLevelWidgets())
    if (auto* dialog = qobject_cast<QDialog*>(w); dialog && dialog->isVisible()) dialog->reject();
  // The loops of those dialogs end first; the close then runs from the
  // window's own loop, as a close of the program's own, which asks the
  // player nothing (nobody is there to answer).
  QMetaObject::invokeMethod(window_, [w = window_] { w->close(); }, Qt::QueuedConnection);
}

}  // namespace tavoru
