/*
 * Builds a fixed-size, always-on-top help dialog with one tab per entry of kHelpPages: an entry
 * with a file gets a read-only text browser, and the entry without one shows the tile sheet in a
 * framed label. HelpControlChange loads a page's text each time its tab becomes current, whether
 * through currentChanged or showPage. It then tells the optional report callback the page name,
 * the character count and the first line. printPage prints either the current browser or the tile
 * sheet, scaled to the printer's page.
 */
#include "app/help_form.h"

#include <QLabel>
#include <QPainter>
#include <QPrintDialog>
#include <QPrinter>
#include <QPushButton>
#include <QTabBar>
#include <QTabWidget>
#include <QTextBrowser>
#include <QTextBlock>
#include <QVBoxLayout>

#include <filesystem>

#include "app/dialog_texts.h"
#include "app/rich_text.h"
#include "app/tile_sheet.h"
#include "engine/core.h"
#include "persist/rtf_reader.h"

namespace tavoru {

namespace {

// Builds the QString from pointer and length, so the view need not end in a null byte.
QString Q(std::string_view s) { return QString::fromUtf8(s.data(), static_cast<int>(s.size())); }

// The dialog's fixed size in pixels; the tab widget and both buttons are placed from it by hand,
// with no layout.
constexpr int kWidth = 616, kHeight = 437;

QTextBrowser* MakeTextPage(QWidget* parent) {
  auto* view = new QTextBrowser(parent);
  view->setReadOnly(true);
  view->setOpenLinks(false);
  // The scroll bar always shows, so the text keeps one width on short and long pages alike.
  view->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  QPalette pal = view->palette();
  // Help text takes the tooltip colours of the palette; links are not followed, so a click on one
  // leaves the page as it is.
  pal.setColor(QPalette::Base, pal.color(QPalette::ToolTipBase));
  pal.setColor(QPalette::Text, pal.color(QPalette::ToolTipText));
  view->setPalette(pal);
  return view;
}

// Eight captions share the width of the dialog: the font of the tabs shrinks
// until all of them show whole (long translations elide only as a last resort).
void FitTabs(QTabWidget* tabs) {
  QTabBar* bar = tabs->tabBar();
  QFont font = bar->font();
  // Steps down half a point at a time from the current size to 7 points. Example: from 9 pt it
  // tries 9, 8.5, 8 and stops at the first size whose hint fits the widget's width less 4 pixels.
  // If even 7 is too wide, the loop ends at 7 and the right elide mode clips the captions.
  for (qreal size = font.pointSizeF(); size >= 7; size -= 0.5) {
    font.setPointSizeF(size);
    bar->setFont(font);
    if (bar->sizeHint().width() <= tabs->width() - 4) return;
  }
}

}  // namespace

THelpForm::THelpForm(Core& core, const std::string& languageFile, const QImage& tileSheet,
                     std::function<void(const QString&)> report, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::WindowStaysOnTopHint), core_(core), report_(std::move(report)) {
  setObjectName("HelpForm");
  setWindowTitle(Q(core_.GetMessage("Tavoru Help")));
  setFixedSize(kWidth, kHeight);
  PaperWithLogo(this);

  HelpControl = new QTabWidget(this);
  HelpControl->setObjectName("HelpControl");
  // Leaves 6 pixels around the tabs and 52 at the bottom, where the two 32-pixel-high buttons sit
  // 40 pixels above the lower edge.
  HelpControl->setGeometry(6, 6, kWidth - 12, kHeight - 52);
  HelpControl->setStyleSheet("QTabBar::tab { padding: 4px 4px; }");
  // Without scroll buttons every tab must fit the bar at once, which FitTabs arranges after the
  // translation.
  HelpControl->setUsesScrollButtons(false);
  HelpControl->setElideMode(Qt::ElideRight);
  for (std::size_t i = 0; i < kHelpPages.size(); ++i) {
    const HelpPage& page = kHelpPages[i];
    auto* tab = new QWidget;
    tab->setObjectName(Q(page.name));
    auto* layout = new QVBoxLayout(tab);
    // views_ stays null at the index of the sheet page; HelpControlChange and printPage tell the
    // two kinds of page apart by that null.
    if (page.file.empty()) {
      // The tile sheet: framed and centred in its page.
      sheet_ = new QLabel(tab);
      sheet_->setFrameStyle(QFrame::Panel | QFrame::Sunken);
      sheet_->setLineWidth(1);
      sheet_->setPixmap(QPixmap::fromImage(tileSheet));
      // Two pixels more than the image each way leave room for the one-pixel sunken frame on both
      // sides.
      sheet_->setFixedSize(tileSheet.width() + 2, tileSheet.height() + 2);
      layout->addWidget(sheet_, 0, Qt::AlignCenter);
    } else {
      layout->setContentsMargins(2, 2, 2, 2);
      views_[i] = MakeTextPage(tab);
      layout->addWidget(views_[i]);
    }
    HelpControl->addTab(tab, Q(page.caption));
  }

  auto* print = new QPushButton(Q("Print"), this);
  print->setObjectName("SpeedButton1");
  print->setGeometry(6, kHeight - 40, 120, 32);
  print->setAutoDefault(false);
  auto* back = new QPushButton(Q("Return to Tavoru"), this);
  back->setObjectName("BitBtn1");
  back->setGeometry(kWidth - 6 - 170, kHeight - 40, 170, 32);
  back->setDefault(true);
  connect(print, &QPushButton::clicked, this, &THelpForm::printPage);
  connect(back, &QPushButton::clicked, this, &QDialog::accept);

  // Translation comes before FitTabs, because the translated captions decide the width the tabs
  // need.
  TranslateDialog(this, "HelpForm", languageFile);
  FitTabs(HelpControl);
  // Connected only once the tabs exist, then called by hand so that the page shown first is loaded
  // and reported too.
  connect(HelpControl, &QTabWidget::currentChanged, this, &THelpForm::HelpControlChange);
  HelpControlChange(HelpControl->currentIndex());
}

void THelpForm::showPage(int page) {
  if (page < 0 || page >= HelpControl->count()) return;
  // setCurrentIndex emits no currentChanged when the index stays the same, so asking for the page
  // already shown reloads it directly.
  if (page == HelpControl->currentIndex())
    HelpControlChange(page);
  else
    HelpControl->setCurrentIndex(page);
}

int THelpForm::page() const { return HelpControl->currentIndex(); }

// Pages are read each time they are shown, so an edited help file shows at
// once.  A page whose file is missing or cannot be read says so.
void THelpForm::HelpControlChange(int index) {
  if (index < 0 || index >= static_cast<int>(kHelpPages.size())) return;
  const std::string path =
      HelpPagePath(core_.programDir, index, [this](std::string_view file) { return core_.GetMessage(file); });
  QTextBrowser* view = views_[index];
  // An empty path skips the loading, but the page is still reported below.
  if (view && !path.empty()) {
    std::error_code ec;
    const rtf::Document doc = rtf::ReadRtfFile(path);
    if (doc.ok)
      FillTextDocument(*view->document(), doc, Q(core_.GetMessage("The rest of this page is too long to show.")));
    else if (!std::filesystem::exists(path, ec))
      view->setPlainText(Q(core_.GetMessage("This help page is missing.")));
    else
      view->setPlainText(Q(core_.GetMessage("This help page cannot be read.")));
    // Each reload starts at the top of the text.
    view->moveCursor(QTextCursor::Start);
  }
  if (!report_) return;
  QString first;
  if (view) first = view->document()->firstBlock().text();
  report_(QString("help %1 %2\nhelpfirst %3\n")
              .arg(Q(kHelpPages[index].name))
              .arg(view ? view->document()->characterCount() - 1 : 0)
              .arg(first));
}

void THelpForm::printPage() {
  QPrinter printer(QPrinter::HighResolution);
  printer.setDocName(windowTitle());
  QPrintDialog dialog(&printer, this);
  if (dialog.exec() != QDialog::Accepted) return;
  const int index = HelpControl->currentIndex();
  // Text pages print through QTextBrowser, which splits the document into pages.
  if (views_[index]) {
    views_[index]->print(&printer);
    return;
  }
  // The tile sheet: as large as the page allows, in its own proportions.
  QPainter p(&printer);
  const QImage image = sheet_->pixmap().toImage();
  const QRect page = p.viewport();
  // Example: a 600 by 400 sheet on a 4800 by 6800 viewport scales to 4800 by 3200; with the window
  // set to the image's rect, image pixels map onto that area.
  QSize size = image.size().scaled(page.size(), Qt::KeepAspectRatio);
  p.setViewport(page.x(), page.y(), size.width(), size.height());
  p.setWindow(image.rect());
  p.drawImage(0, 0, image);
}

}  // namespace tavoru
