/*
 * Builds the fixed-size board-finished dialog at set pixel places over the logo background: four
 * text lines, the mascot on the right and one button that accepts. Translation is the
 * constructor's last step, so the setters the owner calls afterwards override translated lines.
 * The final-time line keeps its base left edge in finalLeft_, and setFinalText shifts it from
 * there.
 */
#include "app/game_over_form.h"

#include <QLabel>
#include <QPushButton>

#include "app/dialog_texts.h"

namespace tavoru {

namespace {

constexpr int kTextLeft = 14;
constexpr int kFinalLeft = 38;  // room for the winner's line, 24 pixels further left
constexpr int kTextWidth = 236;

// Each line spans the text column and is one font height plus 2 pixels tall; its text goes in as
// plain text and its colour through the palette.
QLabel* Line(QWidget* parent, const char* name, const QString& text, const QFont& font, const QColor& color, int y) {
  auto* l = new QLabel(parent);
  SetPlainText(l, text);
  l->setObjectName(name);
  l->setFont(font);
  QPalette pal = l->palette();
  pal.setColor(QPalette::WindowText, color);
  l->setPalette(pal);
  l->setGeometry(kTextLeft, y, kTextWidth, QFontMetrics(font).height() + 2);
  return l;
}

QFont Face(const char* family, int pixels, bool italic, bool bold) {
  QFont f(family);
  f.setPixelSize(pixels);
  f.setItalic(italic);
  f.setBold(bold);
  return f;
}

}  // namespace

TGameOverForm::TGameOverForm(const QString& caption, const QPixmap& girl, const std::string& languageFile,
                             QWidget* parent)
    : QDialog(parent) {
  setObjectName("GameOverForm");
  setWindowTitle(caption);
  setFixedSize(kClientWidth, kClientHeight);
  PaperWithLogo(this);

  first_ = Line(this, "Label1", "Congratulations !", Face("Times New Roman", 24, true, false), QColor(128, 0, 0), 12);
  second_ = Line(this, "Label2", "You finished the board...", Face("Times New Roman", 21, true, false),
                 QColor(0, 0, 128), 44);
  enterFame_ = Line(this, "EnterFame", "And you enter the Hall of Fame !", Face("Arial", 13, false, true),
                    QColor(128, 0, 0), 84);
  // The hall-of-fame line shares the final line's indent and stays hidden until showEnterFame.
  enterFame_->move(kFinalLeft, enterFame_->y());
  enterFame_->hide();
  finalTime_ = Line(this, "FinalTime", "Your final time is 00:00", Face("Arial", 13, false, true), Qt::black, 108);
  finalLeft_ = kFinalLeft;
  finalTime_->move(finalLeft_, finalTime_->y());

  auto* picture = new QLabel(this);
  picture->setObjectName("Image1");
  picture->setPixmap(girl);
  // The picture is right-aligned with a 4-pixel margin and centred in height: (188 - 166) / 2 =
  // 11.
  picture->setGeometry(kClientWidth - 92 - 4, (kClientHeight - 166) / 2, 92, 166);

  auto* thanks = new QPushButton("Thank you !", this);
  thanks->setObjectName("BitBtn1");
  thanks->setDefault(true);
  // The 120-pixel button is centred under the text column: 14 + (236 - 120) / 2 = 72.
  thanks->setGeometry(kTextLeft + (kTextWidth - 120) / 2, 144, 120, 30);
  connect(thanks, &QPushButton::clicked, this, &QDialog::accept);
  TranslateDialog(this, "GameOverForm", languageFile);
}

void TGameOverForm::setFinalText(const QString& text, int dx) {
  finalTime_->setText(text);
  // The shift counts from finalLeft_ on every call, so repeated calls do not add up.
  finalTime_->move(finalLeft_ + dx, finalTime_->y());
}

void TGameOverForm::setGameOverLine(const QString& text) {
  first_->setText(text);
  second_->setText(QString());
}

void TGameOverForm::showEnterFame(bool shown) { enterFame_->setVisible(shown); }

QString TGameOverForm::firstLine() const { return first_->text(); }
QString TGameOverForm::finalText() const { return finalTime_->text(); }
// isHidden reads the widget's own flag, so the answer holds before the dialog is shown, when
// isVisible would still be false.
bool TGameOverForm::enterFameShown() const { return !enterFame_->isHidden(); }

}  // namespace tavoru
