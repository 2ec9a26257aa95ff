// What the dialogs share: their texts from the current language file, and
// the papered background of the welcome panel.
#pragma once

#include <QString>
#include <string>

class QLabel;
class QRect;
class QWidget;

namespace tavoru {

// Applies the translations of one window ("HallWindow", "GameOverForm") to
// the dialog's components, found by name without regard to case.  Only
// captions are translated: of buttons, labels, group boxes and tab pages.
void TranslateDialog(QWidget* dialog, const std::string& windowName, const std::string& languageFile);

// Texts from language files and messages are shown as they stand: a label
// or tool tip never takes them for markup (which could load files or nest
// without end).
void SetPlainText(QLabel* label, const QString& text);
QString PlainToolTip(const QString& text);

// Papers the widget with the welcome panel's tiled picture.
void PaperWithLogo(QWidget* w);

// Centres a dialog over a region given in global coordinates.
void CentreOver(QWidget* dialog, const QRect& globalArea);

}  // namespace tavoru
