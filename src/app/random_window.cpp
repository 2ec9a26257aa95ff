/*
 * The seed dialog writes Core::seed directly. Each of the two buttons draws a new seed from core's
 * generator, stores it and shows it in the edit field. OK parses the edit field into the seed and
 * accepts the dialog. Closing the dialog any other way leaves whatever seed a button last wrote.
 */
#include "app/random_window.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "engine/core.h"

namespace tavoru {

TRandomWindow::TRandomWindow(Core& core, QWidget* parent) : QDialog(parent), core_(core) {
  setObjectName("RandomWindow");
  // The title goes through core's message lookup, while the other captions here are set as they
  // stand.
  setWindowTitle(QString::fromStdString(core.GetMessage("New Specific (Seed) Game")));
  auto* lay = new QVBoxLayout(this);
  auto* group = new QGroupBox("Random Seed", this);
  group->setObjectName("RandomPanel");
  auto* g = new QVBoxLayout(group);
  auto* text = new QLabel("Choose a specific game number (from 1 to 999,999,999)", group);
  text->setObjectName("RandLabel1");
  g->addWidget(text);
  edit_ = new QLineEdit(QString::number(core.seed), group);
  edit_->setObjectName("RandEdit");
  // Nine characters are enough for the largest seed shown, 999999999.
  edit_->setMaxLength(9);
  g->addWidget(edit_);
  auto* row = new QHBoxLayout;
  auto* big = new QPushButton("New random game seed", group);
  big->setObjectName("BitBtn2");
  auto* small = new QPushButton("New seed (limit to 0-9999)", group);
  small->setObjectName("BitBtn3");
  row->addWidget(big);
  row->addWidget(small);
  g->addLayout(row);
  lay->addWidget(group);
  auto* ok = new QPushButton("OK", this);
  ok->setObjectName("BitBtn1");
  ok->setDefault(true);
  lay->addWidget(ok, 0, Qt::AlignRight);
  connect(big, &QPushButton::clicked, this, [this] {
    // The seed is Random(999999999) plus one; the other button uses Random(9999) plus one.
    core_.seed = core_.rng.Random(999999999) + 1;
    edit_->setText(QString::number(core_.seed));
  });
  connect(small, &QPushButton::clicked, this, [this] {
    core_.seed = core_.rng.Random(9999) + 1;
    edit_->setText(QString::number(core_.seed));
  });
  connect(ok, &QPushButton::clicked, this, [this] {
    bool valid = false;
    const int v = edit_->text().trimmed().toInt(&valid);
    // Text that is not a whole number, empty text included, sets the seed to 0.
    core_.seed = valid ? v : 0;
    accept();
  });
}

}  // namespace tavoru
