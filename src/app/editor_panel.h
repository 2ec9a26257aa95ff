// `EditorPanel`: the layout editor's bar under the menu, with its three
// counters and the name field.
#pragma once

#include <QFrame>
#include <functional>

class QLabel;
class QLineEdit;

namespace tavoru {

class EditorPanel : public QFrame {
  Q_OBJECT
 public:
  static constexpr int kHeight = 33;
  EditorPanel(QWidget* parent, int nameLength);
  void setCounts(int tiles, int freeTiles, int needed);
  void setName(const QString& name);
  QString name() const;
  // A save was refused: the field is switched off and on again and takes
  // the keyboard.
  void refuseName();
  // The player typed in the name field.
  std::function<void(const QString&)> nameEdited;

 private:
  QLabel* value(const char* captionName, const char* caption, const char* hint);
  QLabel *tiles_, *free_, *needed_;
  QLineEdit* name_;
};

}  // namespace tavoru
