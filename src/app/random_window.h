// `TRandomWindow`: the specific-game dialog that picks a game number.
#pragma once

#include <QDialog>

class QLineEdit;

namespace tavoru {

class Core;

class TRandomWindow : public QDialog {
  Q_OBJECT
 public:
  TRandomWindow(Core& core, QWidget* parent);

 private:
  Core& core_;
  QLineEdit* edit_;
};

}  // namespace tavoru
