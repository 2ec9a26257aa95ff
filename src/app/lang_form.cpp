/*
 * Shows a fixed-size language list over the logo picture and preselects the row `checked` when it
 * is in range. The dialog closes through OK or a double click, and chosen then reads the selected
 * row back.
 */
#include "app/lang_form.h"

#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QScreen>
#include <QVBoxLayout>

namespace tavoru {

TLangForm::TLangForm(const QStringList& languages, int checked, QWidget* parent) : QDialog(parent) {
  setObjectName("LangForm");
  setWindowTitle("Welcome to Tavoru");
  // A small tool window without a close box: the only way out is "OK".
  setWindowFlags(Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
  setFixedSize(218, 253);
  setAutoFillBackground(true);
  QPalette pal = palette();
  // The logo is tiled as the window background through the palette, which autofill makes the
  // dialog paint.
  pal.setBrush(QPalette::Window, QBrush(QPixmap(":/pictures/logo.bmp")));
  setPalette(pal);
  auto* lay = new QVBoxLayout(this);
  auto* label = new QLabel("Choose your language :", this);
  label->setFont(QFont("Verdana", 10, QFont::Bold));
  lay->addWidget(label);
  list_ = new QListWidget(this);
  list_->addItems(languages);
  // A negative or out-of-range value leaves no row selected, so chosen returns -1 unless the
  // player picks one.
  if (checked >= 0 && checked < languages.size()) list_->setCurrentRow(checked);
  lay->addWidget(list_);
  auto* ok = new QPushButton("OK", this);
  ok->setDefault(true);
  lay->addWidget(ok);
  connect(ok, &QPushButton::clicked, this, &QDialog::accept);
  connect(list_, &QListWidget::itemDoubleClicked, this, &QDialog::accept);
}

int TLangForm::chosen() const {
  const auto selected = list_->selectedItems();
  return selected.isEmpty() ? -1 : list_->row(selected.first());
}

}  // namespace tavoru
