// The help viewer: the help pages as rich text, one tab each, and the sheet
// of every tile of the current tileset.
#pragma once

#include <QDialog>
#include <QImage>
#include <array>
#include <functional>
#include <string>

#include "engine/help_pages.h"

class QLabel;
class QTabWidget;
class QTextBrowser;

namespace tavoru {

class Core;

class THelpForm : public QDialog {
 public:
  // `tileSheet` is the picture of the "View Tileset" page; `report` (may be
  // empty) hears which page is shown and the start of its text.
  THelpForm(Core& core, const std::string& languageFile, const QImage& tileSheet,
            std::function<void(const QString&)> report, QWidget* parent);

  void showPage(int page);
  int page() const;

 private:
  void HelpControlChange(int index);
  void printPage();

  Core& core_;
  std::function<void(const QString&)> report_;
  QTabWidget* HelpControl = nullptr;
  std::array<QTextBrowser*, kHelpPages.size()> views_{};
  QLabel* sheet_ = nullptr;
};

}  // namespace tavoru
