// `EditorPanel`: the layout editor's bar under the menu, with its three
// counters and the name field.
#pragma once

#include <QFrame>
#include <functional>

#include "engine/board.h"

class QKeySequence;
class QLabel;
class QLineEdit;

namespace tavoru {

class Core;
class WinnableLine;

class EditorPanel : public QFrame {
  Q_OBJECT
 public:
  static constexpr int kHeight = 33;
  EditorPanel(QWidget* parent, int nameLength, const Core& core);
  void setCounts(int tiles, int freeTiles, int needed);
  // The winnable rate of the layout being built, counted a moment after the
  // last change while it is playable; `playable` false (or the editor
  // closing) empties the line.
  void rateLayout(const LayoutMap& map, bool playable);
  QString winnableText() const;
  void setName(const QString& name);
  QString name() const;
  // A save was refused: the field is switched off and on again and takes
  // the keyboard.
  void refuseName();
  // The player typed in the name field.
  std::function<void(const QString&)> nameEdited;
  // The winnable line changed (a count began or ended).
  std::function<void()> winnableChanged;
  // Whether a key belongs to a menu command of the editor: such a key runs
  // the command even while the name field has the keyboard.
  std::function<bool(const QKeySequence&)> isMenuKey;

 protected:
  bool eventFilter(QObject* watched, QEvent* e) override;

 private:
  QLabel* value(const char* captionName, const char* caption, const char* hint);
  QLabel *tiles_, *free_, *needed_;
  WinnableLine* winnable_;
  QLineEdit* name_;
};

}  // namespace tavoru
