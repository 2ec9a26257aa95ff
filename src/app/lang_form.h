// `TLangForm`: the language picker of the very first start.
#pragma once

#include <QDialog>
#include <QStringList>

class QListWidget;

namespace tavoru {

class TLangForm : public QDialog {
  Q_OBJECT
 public:
  TLangForm(const QStringList& languages, int checked, QWidget* parent);
  // The chosen line, or -1 when none was selected at "OK".
  int chosen() const;

 private:
  QListWidget* list_;
};

}  // namespace tavoru
