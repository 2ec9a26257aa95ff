// The about box: the credits under a swimming title, and the launch
// statistics.
#pragma once

#include <QDialog>
#include <QImage>
#include <QTimer>
#include <functional>
#include <string>

class QLabel;

namespace tavoru {

class Core;
class Host;

class TAboutBox : public QDialog {
 public:
  // `background` is the current board background picture the title is
  // written on; `mainFont` the main window's font; `report` (may be empty)
  // hears the statistics text before it is shown.
  TAboutBox(Core& core, const std::string& languageFile, const QImage& background, const QFont& mainFont,
            std::function<void(const QString&)> report, QWidget* parent);

 private:
  void animate();
  void viewStatistics();

  Core& core_;
  std::function<void(const QString&)> report_;
  QImage title_;  // 500 x 300, the title written on the background
  QLabel* strip_ = nullptr;
  QTimer timer_;
  int phase_ = 0;
};

}  // namespace tavoru
