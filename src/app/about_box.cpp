/*
 * Builds a fixed-size about dialog: a raised cream panel with an animated title strip, the app
 * title and four credit labels, and two buttons below it. The constructor renders the 500 x 300
 * title picture once. A timer then calls animate every 8 ms, and each call samples a shifting
 * window of that picture into the strip label. viewStatistics formats the launch count through the
 * core's message lookup, hands the text to the optional report callback and then shows it in the
 * host's message box. TranslateDialog runs last, after every child has the object name the
 * language file uses.
 */
#include "app/about_box.h"

#include <QFrame>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QVBoxLayout>
#include <cmath>

#include "app/dialog_texts.h"
#include "engine/core.h"
#include "engine/launch_statistics.h"

namespace tavoru {

namespace {

// The size is passed explicitly, so the view needs no terminating null.
QString Q(std::string_view s) { return QString::fromUtf8(s.data(), static_cast<int>(s.size())); }

constexpr int kWidth = 410, kHeight = 446;
// The strip label's fixed size, which is also the size of each frame animate builds.
constexpr int kStripWidth = 181, kStripHeight = 37;

// The credits, as the language files name their labels.
constexpr std::pair<const char*, const char*> kCredits[] = {
    {"Label1", "A collection of six tile games for one or two players."},
    {"Label2", "Program, layouts, tilesets, backgrounds and music by the Tavoru team."},
    {"Label3", "Every picture, sound and piece of music is made by our own generators."},
    {"Label4", "Thank you for playing Tavoru !"},
};

// A dark teal canvas, tiled with the background when one is given, carries the title twice: gray
// at (50, 50) and red two pixels right and down, for a shadow. drawText takes a baseline, so
// adding the ascent puts the text's top at those points.
QImage TitlePicture(const QImage& background) {
  QImage title(500, 300, QImage::Format_RGB32);
  title.fill(QColor(0, 64, 64));
  QPainter p(&title);
  if (!background.isNull()) p.drawTiledPixmap(title.rect(), QPixmap::fromImage(background));
  QFont font;
  font.setFamilies({"Comic Sans MS", "Comic Neue"});
  font.setPointSize(28);
  p.setFont(font);
  const int ascent = QFontMetrics(font).ascent();
  p.setPen(Qt::gray);
  p.drawText(50, 50 + ascent, kAppTitle);
  p.setPen(Qt::red);
  p.drawText(52, 52 + ascent, kAppTitle);
  return title;
}

}  // namespace

TAboutBox::TAboutBox(Core& core, const std::string& languageFile, const QImage& background, const QFont& mainFont,
                     std::function<void(const QString&)> report, QWidget* parent)
    : QDialog(parent), core_(core), report_(std::move(report)), title_(TitlePicture(background)) {
  setObjectName("AboutBox");
  setWindowTitle(Q(core_.GetMessage("About Tavoru")) + " ");
  setFixedSize(kWidth, kHeight);
  PaperWithLogo(this);

  auto* panel = new QFrame(this);
  panel->setObjectName("Panel1");
  panel->setFrameStyle(QFrame::Panel | QFrame::Raised);
  panel->setLineWidth(2);
  panel->setAutoFillBackground(true);
  QPalette pal = panel->palette();
  pal.setBrush(QPalette::Window, QColor(255, 251, 238));
  panel->setPalette(pal);
  panel->setGeometry(10, 10, kWidth - 20, kHeight - 70);
  auto* layout = new QVBoxLayout(panel);
  layout->setContentsMargins(18, 18, 18, 18);
  layout->setSpacing(16);
  layout->addStretch(1);

  strip_ = new QLabel(panel);
  strip_->setObjectName("TitleStrip");
  strip_->setFixedSize(kStripWidth, kStripHeight);
  layout->addWidget(strip_, 0, Qt::AlignHCenter);
  auto* version = new QLabel(kAppTitle, panel);
  version->setObjectName("Version");
  version->setAlignment(Qt::AlignHCenter);
  layout->addWidget(version);
  QFont labelFont = mainFont;
  // Credits are never smaller than 10 points; a font sized in pixels reports -1 here and so also
  // gets 10.
  labelFont.setPointSizeF(std::max(10.0, mainFont.pointSizeF()));
  for (const auto& [name, text] : kCredits) {
    auto* label = new QLabel(Q(text), panel);
    label->setObjectName(name);
    label->setWordWrap(true);
    label->setAlignment(Qt::AlignHCenter);
    label->setFont(labelFont);
    layout->addWidget(label);
  }
  // The version line takes the same font as the credits.
  version->setFont(labelFont);
  layout->addStretch(1);

  auto* ok = new QPushButton(Q("OK"), this);
  ok->setObjectName("BitBtn1");
  // With a width of 410, OK spans x 45 to 195 and the statistics button spans 215 to 365, both 48
  // pixels above the bottom edge.
  ok->setGeometry(kWidth / 2 - 160, kHeight - 48, 150, 34);
  ok->setDefault(true);
  auto* stats = new QPushButton(Q("View Statistics"), this);
  stats->setObjectName("BitBtn2");
  stats->setGeometry(kWidth / 2 + 10, kHeight - 48, 150, 34);
  // Keeps Enter on OK when the statistics button has focus.
  stats->setAutoDefault(false);
  connect(ok, &QPushButton::clicked, this, &QDialog::accept);
  connect(stats, &QPushButton::clicked, this, &TAboutBox::viewStatistics);
  TranslateDialog(this, "AboutBox", languageFile);

  // One frame is drawn before the timer starts, so the strip is not blank when the dialog first
  // shows.
  animate();
  connect(&timer_, &QTimer::timeout, this, &TAboutBox::animate);
  timer_.start(8);
}

// The title swims and breathes: a moving, growing and shrinking window on
// the title picture, stretched into the strip.
void TAboutBox::animate() {
  // Each tick adds 0.06 rad, so a full cycle takes about 105 ticks. c and s lie in -20..20,
  // truncated toward zero. For example, phase 3 gives c = 19 and s = 1, so the source rectangle is
  // (59, 61) with size 200 x 56, scaled down into 181 x 37. Width and height both follow c.
  phase_ += 3;
  const int c = static_cast<int>(std::trunc(20 * std::cos(0.02 * phase_)));
  const int s = static_cast<int>(std::trunc(20 * std::sin(0.02 * phase_)));
  QImage strip(kStripWidth, kStripHeight, QImage::Format_RGB32);
  QPainter p(&strip);
  p.setRenderHint(QPainter::SmoothPixmapTransform);
  p.drawImage(strip.rect(), title_, QRect(40 + c, 60 + s, kStripWidth + c, kStripHeight + c));
  // Painting is ended before the image becomes the label's pixmap.
  p.end();
  strip_->setPixmap(QPixmap::fromImage(strip));
}

void TAboutBox::viewStatistics() {
  const std::string text = LaunchStatisticsText(core_.settings.launchCount,
                                                [this](std::string_view s) { return core_.GetMessage(s); });
  // The report callback gets the text before the modal message box opens.
  if (report_) report_(QString("about 1\nstatistics %1\n").arg(Q(text)));
  core_.host.messageBox(text, core_.GetMessage("About Tavoru"), MsgButtons::Ok, MsgIcon::Information);
}

}  // namespace tavoru
