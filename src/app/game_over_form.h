// `TGameOverForm`: the board-finished dialog.  Two lines of congratulation
// (or "Game Over !" for the scored games), the line that says the result
// enters the hall of fame, the final time or score, a mascot and one button.
#pragma once

#include <QDialog>
#include <string>

class QLabel;

namespace tavoru {

class TGameOverForm : public QDialog {
  Q_OBJECT
 public:
  static constexpr int kClientWidth = 346, kClientHeight = 188;

  // Translated from the language file; the setters below come after.
  TGameOverForm(const QString& caption, const QPixmap& girl, const std::string& languageFile, QWidget* parent);

  // The final line, moved dx pixels from its place (the two-player winner
  // stands 24 pixels further left).
  void setFinalText(const QString& text, int dx);
  // Slider and Hashira: the first line is replaced, the second emptied.
  void setGameOverLine(const QString& text);
  void showEnterFame(bool shown);

  QString firstLine() const;
  QString finalText() const;
  bool enterFameShown() const;

 private:
  QLabel* first_;
  QLabel* second_;
  QLabel* enterFame_;
  QLabel* finalTime_;
  int finalLeft_ = 0;
};

}  // namespace tavoru
