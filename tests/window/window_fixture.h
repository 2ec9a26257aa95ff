// The real main window in a fresh program directory, on Qt's offscreen
// platform.  The content is linked from the built program directory; every
// modal window that opens is recorded and closed, so a test never waits on
// a dialog.
#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

#include <QApplication>
#include <QDialog>
#include <QElapsedTimer>
#include <QMessageBox>
#include <QTimer>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/main_window.h"

namespace tavoru::testing {

namespace fs = std::filesystem;

struct SeenDialog {
  QString title, text;
};

class WindowTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    qputenv("SDL_AUDIODRIVER", "dummy");
    if (!qApp) {
      static int argc = 1;
      static char name[] = "test_window";
      static char* argv[] = {name, nullptr};
      new QApplication(argc, argv);
    }
  }

  void SetUp() override {
    static int run = 0;
    dir = fs::temp_directory_path() / ("tavoru_window_" + std::to_string(::getpid()) + "_" + std::to_string(run++));
    fs::remove_all(dir);
    fs::create_directories(dir / "Savegame");
    const fs::path content = TAVORU_PROGRAM_DIR;
    // Folders a test may change hold links to the files; the others are links.
    for (const char* d : {"Small", "Musics", "Languages", "Help"}) fs::create_directory_symlink(content / d, dir / d);
    for (const char* d : {"Backgrounds", "Tilesets", "Layouts"}) {
      fs::create_directories(dir / d);
      for (const auto& e : fs::directory_iterator(content / d))
        fs::create_symlink(e.path(), dir / d / e.path().filename());
    }
    settings = {"Language=English", "Maximize=0", "PlayMusic=0", "PlaySounds=0"};
    closer.setInterval(20);
    QObject::connect(&closer, &QTimer::timeout, [this] { CloseModal(); });
    closer.start();
  }

  void TearDown() override {
    closer.stop();
    if (window) {
      window->close();
      window.reset();
    }
    QApplication::processEvents();
    fs::remove_all(dir);
  }

  // Replaces a shipped file of the program directory by `bytes`.
  void PutFile(const std::string& relative, const std::string& bytes) {
    const fs::path p = dir / relative;
    fs::remove(p);
    fs::create_directories(p.parent_path());
    std::ofstream(p, std::ios::binary) << bytes;
  }

  void WriteSettings() {
    std::ofstream f(dir / "Tavoru.ini");
    f << "[Tavoru]\nCurrentVersion=Tavoru 9.42\n";
    for (const std::string& kv : settings) f << kv << "\n";
  }

  // Writes the settings and starts the window; returns once start-up has
  // ended (or after 20 seconds).
  void Start(const std::vector<std::string>& args = {}) {
    WriteSettings();
    window = std::make_unique<TTavoru>(args, QString::fromStdString(dir.string() + "/"));
    window->show();
    EXPECT_TRUE(Until([this] { return window->startupFinished(); }, 20000)) << "start-up never ended";
  }

  Core& core() { return window->core(); }

  // Runs the event loop until `done` or the time is out.
  static bool Until(const std::function<bool()>& done, int millis = 5000) {
    QElapsedTimer t;
    t.start();
    while (!done()) {
      if (t.elapsed() > millis) return false;
      QApplication::processEvents(QEventLoop::AllEvents, 10);
    }
    return true;
  }
  static void Pump(int millis) {
    QElapsedTimer t;
    t.start();
    while (t.elapsed() < millis) QApplication::processEvents(QEventLoop::AllEvents, 5);
  }

  // The menu command of a component name, as if the user picked it.
  void Trigger(const char* name) {
    QAction* a = window->action(name);
    ASSERT_NE(a, nullptr) << name;
    a->trigger();
  }

  fs::path dir;
  std::vector<std::string> settings;
  std::unique_ptr<TTavoru> window;
  std::vector<SeenDialog> dialogs;
  // Called with each modal window before it is closed (e.g. to look at the clock).
  std::function<void(QWidget*)> onModal;

 private:
  void CloseModal() {
    QWidget* w = QApplication::activeModalWidget();
    if (!w) return;
    SeenDialog seen{w->windowTitle(), {}};
    if (auto* box = qobject_cast<QMessageBox*>(w)) seen.text = box->text();
    dialogs.push_back(seen);
    if (onModal) onModal(w);
    if (!w->isVisible()) return;  // answered by onModal
    if (auto* d = qobject_cast<QDialog*>(w))
      d->reject();
    else
      w->close();
  }

  QTimer closer;
};

}  // namespace tavoru::testing
