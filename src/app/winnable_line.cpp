#include "app/winnable_line.h"

#include <algorithm>
#include <cmath>

#include <QFontMetrics>
#include <QHBoxLayout>
#include <QLabel>
#include <QProgressBar>
#include <QTimer>

#include "app/dialog_texts.h"
#include "engine/core.h"

namespace tavoru {

namespace {
QString Tr(const Core& core, const char* english) { return QString::fromStdString(core.GetMessage(english)); }
}  // namespace

QString WinnableText(const Core& core, const WinnableCounts& c) {
  // Nothing won and something undecided: no figure is better than 0 %.
  if (c.won == 0 && c.unknown > 0) return Tr(core, "Winnable: not known");
  // A thousand deals pin a rate near either end to within a percent; in
  // between the player is told how far the figure may be off (rounded up:
  // the interval is never wider than it says).
  const double half = c.Interval95().halfWidth();
  if (half > 1.0)
    return Tr(core, "Winnable: %1 % \u00B1%2 of 1,000 deals").arg(c.Percent()).arg(static_cast<int>(std::ceil(half)));
  return Tr(core, "Winnable: %1 % of 1,000 deals").arg(c.Percent());
}

QString WinnableShortText(const Core& core, const WinnableCounts& c) {
  if (c.won == 0 && c.unknown > 0) return Tr(core, "Winnable: not known");
  return Tr(core, "Winnable: %1 %").arg(c.Percent());
}

QString WinnableToolTip(const Core& core, const WinnableCounts& c) {
  return Tr(core, "Games 1 to 1,000 of this layout, each solved exactly: %1 won, %2 lost, %3 undecided (counted as not won).")
      .arg(c.won)
      .arg(c.lost)
      .arg(c.unknown);
}

WinnableLine::WinnableLine(const Core& core, QWidget* parent)
    : QWidget(parent), core_(core), cache_(core.DataDir() + kWinnableCacheFile) {
  setObjectName("WinnableLine");
  auto* lay = new QHBoxLayout(this);
  lay->setContentsMargins(0, 0, 0, 0);
  lay->setSpacing(8);
  label_ = new QLabel(this);
  label_->setObjectName("WinnableLabel");
  label_->setTextFormat(Qt::PlainText);
  bar_ = new QProgressBar(this);
  bar_->setObjectName("WinnableProgress");
  bar_->setRange(0, kRateDeals);
  bar_->setTextVisible(false);
  bar_->setFixedSize(kBarWidth, 12);
  bar_->hide();
  // The line is as wide as its widest text from the start: a window laid
  // out round it does not shift when the text changes.
  label_->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
  lay->addWidget(label_, 1);
  lay->addWidget(bar_, 0, Qt::AlignVCenter);
  fitWidestText();
  delay_ = new QTimer(this);
  delay_->setSingleShot(true);
  connect(delay_, &QTimer::timeout, this, [this] { startCount(); });
}

WinnableLine::~WinnableLine() {
  // The workers stop before the line they report to goes.
  rater_.reset();
}

QString WinnableLine::message(const char* english) const { return Tr(core_, english); }

QString WinnableLine::text() const { return full_; }

bool WinnableLine::counting() const { return ticket_ != 0 || delay_->isActive(); }

void WinnableLine::setCompact() {
  compact_ = true;
  bar_->setFixedWidth(kBarWidth * 2 / 3);
  setMinimumWidth(0);
  setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Preferred);
  updateGeometry();
}

int WinnableLine::widthFor(const QString& text) const {
  int w = label_->fontMetrics().horizontalAdvance(text) + 4;
  if (!bar_->isHidden()) w += layout()->spacing() + bar_->width();
  return w;
}

QSize WinnableLine::sizeHint() const {
  const QSize s = QWidget::sizeHint();
  return compact_ ? QSize(widthFor(full_), s.height()) : s;
}

QSize WinnableLine::minimumSizeHint() const {
  const QSize s = QWidget::minimumSizeHint();
  return compact_ ? QSize(widthFor(short_), s.height()) : s;
}

void WinnableLine::resizeEvent(QResizeEvent* e) {
  QWidget::resizeEvent(e);
  showFitting();
}

void WinnableLine::showFitting() {
  const bool full = !compact_ || label_->fontMetrics().horizontalAdvance(full_) <= label_->width();
  SetPlainText(label_, full ? full_ : short_);
}

void WinnableLine::fitWidestText() {
  if (compact_) return;
  const QFontMetrics fm(label_->font());
  int widest = fm.horizontalAdvance(message("Winnable: counting...")) + layout()->spacing() + kBarWidth;
  widest = std::max(widest, fm.horizontalAdvance(WinnableText(core_, {kRateDeals / 2, kRateDeals / 2, 0})));
  widest = std::max(widest, fm.horizontalAdvance(message("Winnable: not known")));
  setMinimumWidth(widest + 6);
}

void WinnableLine::setText(const QString& text, const QString& tip, const QString& shortText) {
  // The language may have changed since.
  fitWidestText();
  const QString plainTip = tip.isEmpty() ? QString() : PlainToolTip(tip);
  const QString shown = shortText.isNull() ? text : shortText;
  const bool same = text == full_ && shown == short_ && plainTip == label_->toolTip();
  full_ = text;
  short_ = shown;
  updateGeometry();
  showFitting();
  label_->setToolTip(plainTip);
  bar_->setToolTip(plainTip);
  if (!same && changed) changed();
}

void WinnableLine::clear() {
  delay_->stop();
  if (rater_) rater_->Cancel();
  ticket_ = 0;
  bar_->hide();
  setText(QString(), QString());
}

void WinnableLine::showLayout(const std::string& cacheName, const LayoutMap& map, int delayMs) {
  delay_->stop();
  if (rater_) rater_->Cancel();
  ticket_ = 0;
  name_ = cacheName;
  map_ = map;
  hash_ = LayoutContentHash(map);
  if (const auto known = cache_.Find(name_, hash_)) {
    bar_->hide();
    showCounts(*known);
    return;
  }
  bar_->setValue(0);
  if (delayMs > 0) {
    // While the layout keeps changing there is no figure to show.
    bar_->hide();
    setText(QString(), QString());
    delay_->start(delayMs);
  } else {
    startCount();
  }
}

void WinnableLine::startCount() {
  if (!rater_) {
    rater_ = std::make_unique<WinnableRater>([this](const WinnableRater::Report& r) {
      // From a worker thread: handled on the line's own.
      QMetaObject::invokeMethod(this, [this, r] { reported(r); }, Qt::QueuedConnection);
    });
  }
  ticket_ = rater_->Start(map_);
  bar_->setValue(0);
  bar_->show();
  // Squeezed, the bar alone says it; its tip says what it counts.
  setText(message("Winnable: counting..."), message("Winnable: counting..."), QString(""));
}

void WinnableLine::reported(const WinnableRater::Report& r) {
  if (r.ticket != ticket_ || ticket_ == 0) return;  // a count given up since
  if (!r.finished) {
    bar_->setValue(std::max(bar_->value(), r.done));
    return;
  }
  ticket_ = 0;
  bar_->hide();
  std::string error;
  // A cache that cannot be written only means counting again next time.
  cache_.Store(name_, hash_, r.counts, error);
  showCounts(r.counts);
}

void WinnableLine::showCounts(const WinnableCounts& c) {
  setText(WinnableText(core_, c), WinnableToolTip(core_, c), WinnableShortText(core_, c));
}

}  // namespace tavoru
