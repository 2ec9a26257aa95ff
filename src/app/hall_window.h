// `THallWindow`: the hall-of-fame dialog.  The ten best of one board over
// the clouds, the board list to choose it, the player's name (which renames
// the entry just made while the dialog follows a win), "Reset Scores" and
// "Launch".
#pragma once

#include <QDialog>
#include <optional>
#include <string>

#include "persist/hall_of_fame.h"

class QComboBox;
class QLabel;
class QLineEdit;

namespace tavoru {

class Core;
class HallList;

class THallWindow : public QDialog {
  Q_OBJECT
 public:
  static constexpr int kClientWidth = 546, kClientHeight = 360;

  // Translated from the language file before the current board's table is
  // shown.
  THallWindow(Core& core, HallOfFame& hall, const std::string& languageFile, QWidget* parent);

  // The board chosen with "Launch"; none when the dialog was left with "OK"
  // or closed.
  std::optional<int> launched() const { return launched_; }

  // The table of a board, its line selected in the list.
  void GenerateList(int board);
  int shownBoard() const;

 private:
  void LayoutComboBoxChange(int line);
  void PlayerNameChange(const QString& text);
  void DeleteHighscoresClick();
  void BitBtn2Click();

  Core& core_;
  HallOfFame& hall_;
  HallList* list_;
  QLabel* resultHead_;
  QLabel* secondHead_;
  QLineEdit* playerName_;
  QComboBox* boards_;
  std::optional<int> launched_;
};

}  // namespace tavoru
