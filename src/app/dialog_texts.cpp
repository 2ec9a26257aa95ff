/*
 * Gives the dialogs their translated captions, plain-text labels and tool tips, the tiled logo
 * background and a place over a screen region. TranslateDialog reads the language file and keeps
 * the entries whose window matches and whose property is the caption. It hands each one to the
 * dialog's child with that object name, setting the text in the way that suits the widget's kind.
 * It finds only the children that already exist, so it must run after a dialog has built them.
 */
#include "app/dialog_texts.h"

#include <QAbstractButton>
#include <QGroupBox>
#include <QGuiApplication>
#include <QLabel>
#include <QPixmap>
#include <QRect>
#include <QScreen>
#include <QTabWidget>
#include <QTextDocument>
#include <QWidget>

#include <algorithm>

#include "base/text.h"
#include "persist/language.h"

namespace tavoru {

namespace {
// A tab's caption belongs to the page control that shows the page.
QTabWidget* TabsOf(QWidget* page) {
  // A page added to a QTabWidget is reparented to the tab widget's inner stack, so the tab widget
  // is the page's grandparent; any other widget gets null.
  QWidget* stack = page->parentWidget();
  return stack ? qobject_cast<QTabWidget*>(stack->parentWidget()) : nullptr;
}
}  // namespace

void TranslateDialog(QWidget* dialog, const std::string& windowName, const std::string& languageFile) {
  // No language file, or a path whose lowercased form contains english.txt, leaves the built-in
  // texts as they are.
  if (languageFile.empty() || Lower(languageFile).find("english.txt") != std::string::npos) return;
  const LanguageFile lang = ReadLanguageFile(languageFile);
  for (const auto& [path, text] : lang.translations) {
    std::string window, component, property;
    if (!SplitPropertyPath(path, window, component, property)) continue;
    // Entries that do not split into window, component and property, that belong to another
    // window, or that set anything but the caption are skipped; both comparisons ignore case.
    if (Lower(window) != Lower(windowName) || Lower(property) != "caption") continue;
    const QString name = QString::fromStdString(component);
    const QString value = QString::fromStdString(text);
    for (QWidget* w : dialog->findChildren<QWidget*>()) {
      if (w->objectName().compare(name, Qt::CaseInsensitive) != 0) continue;
      if (auto* b = qobject_cast<QAbstractButton*>(w))
        b->setText(value);
      else if (auto* l = qobject_cast<QLabel*>(w))
        SetPlainText(l, value);
      else if (auto* g = qobject_cast<QGroupBox*>(w))
        g->setTitle(value);
      else if (QTabWidget* tabs = TabsOf(w))
        tabs->setTabText(tabs->indexOf(w), value);
      // The search ends at the first child whose name matches, whatever its kind, so a later child
      // with the same name never takes the text.
      break;
    }
  }
}

void SetPlainText(QLabel* label, const QString& text) {
  // The format is set before the text, so the label never parses a language-file text as rich
  // text.
  label->setTextFormat(Qt::PlainText);
  label->setText(text);
}

// An empty text stays empty, so no tool tip shows; any other text is escaped and wrapped, so a
// rich-text tool tip shows it literally.
QString PlainToolTip(const QString& text) { return text.isEmpty() ? text : Qt::convertFromPlainText(text); }

void PaperWithLogo(QWidget* w) {
  // Without autoFillBackground the palette's window brush is not painted; the pixmap brush tiles
  // the picture over the whole widget.
  w->setAutoFillBackground(true);
  QPalette pal = w->palette();
  pal.setBrush(QPalette::Window, QBrush(QPixmap(":/pictures/logo.bmp")));
  w->setPalette(pal);
}

void CentreOver(QWidget* dialog, const QRect& area) {
  // On a small screen a dialog that would be larger (long texts, a long
  // list) is made to fit, and none is placed past an edge of the screen.
  const QScreen* screen = QGuiApplication::screenAt(area.center());
  // A region on no screen falls back to the dialog's own screen; with neither, avail is invalid
  // and the dialog is only centred, neither shrunk nor kept on screen.
  if (!screen) screen = dialog->screen();
  const QRect avail = screen ? screen->availableGeometry() : QRect();
  if (avail.isValid())
    dialog->resize(std::min(dialog->width(), avail.width()), std::min(dialog->height(), avail.height()));
  int x = area.x() + (area.width() - dialog->width()) / 2;
  int y = area.y() + (area.height() - dialog->height()) / 2;
  if (avail.isValid()) {
    // right() is left() + width() - 1, hence the + 1. For example, with avail 1920 wide from 0, a
    // 400-wide dialog at x 1700 moves to min(1700, 1520) = 1520.
    x = std::max(avail.left(), std::min(x, avail.right() + 1 - dialog->width()));
    y = std::max(avail.top(), std::min(y, avail.bottom() + 1 - dialog->height()));
  }
  dialog->move(x, y);
}

}  // namespace tavoru
