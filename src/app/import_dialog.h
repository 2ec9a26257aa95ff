// "Import Layouts...": the layouts of other Mahjong solitaire games found on
// this computer (and in the files and folders the player adds), each with
// its tile count, its miniature, its winnable rate once counted, and the
// reason when it cannot be played here; the ticked ones become layouts of
// ours and join the Layout menu and the chooser at once.
#pragma once

#include <QDialog>
#include <functional>
#include <string>
#include <vector>

#include "graphics/layout_preview.h"
#include "layouts/layout_import.h"
#include "persist/winnable_cache.h"

class QLabel;
class QPushButton;
class QTreeWidget;
class QTreeWidgetItem;

namespace tavoru {

class Core;
class WinnableLine;

class ImportDialog : public QDialog {
 public:
  // `report` (may be empty) hears the state lines of the tests.
  ImportDialog(Core& core, std::function<void(const QString&)> report, QWidget* parent);

  // Reads the layouts of these files and folders and lists them.
  void addPlaces(const std::vector<std::string>& places);
  // The list names of the layouts written, once the dialog has closed.
  const std::vector<std::string>& imported() const { return imported_; }

 private:
  void addRow(const FoundLayout& found);
  void showSelected();
  void refreshRates();
  void importTicked();
  void chooseFiles();
  void chooseFolder();
  void report();
  QString tr(const char* english) const;

  Core& core_;
  std::function<void(const QString&)> report_;
  std::vector<FoundLayout> found_;
  std::vector<std::string> problems_, imported_;
  MiniTiles tiles_;
  Picture purple_;
  WinnableCache cache_;
  QTreeWidget* list_;
  QLabel* preview_;
  QLabel* remark_;
  QLabel* problemLine_;
  WinnableLine* rate_;
  QPushButton* import_;
};

}  // namespace tavoru
