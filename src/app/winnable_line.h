// The line "Winnable: 97 % of 1,000 deals" under a layout, in the layout
// chooser and the editor's bar: read from the cache of rates at once, else
// counted in the background with a progress bar beside it.  The window never
// waits for the count; a new layout, clear() or the end of the line stops it.
#pragma once

#include <QWidget>
#include <functional>
#include <memory>
#include <string>

#include "engine/board.h"
#include "engine/winnable_rate.h"
#include "persist/winnable_cache.h"

class QLabel;
class QProgressBar;
class QTimer;

namespace tavoru {

class Core;

class WinnableLine : public QWidget {
 public:
  // `core`: its messages and its data folder, where the cache lives.
  WinnableLine(const Core& core, QWidget* parent);
  ~WinnableLine() override;

  // The rate of a playable layout; `cacheName` names it in the cache (its
  // file, or another stable name).  Counted after `delayMs` when the cache
  // does not know it; anything counting before stops at once.
  void showLayout(const std::string& cacheName, const LayoutMap& map, int delayMs = 0);
  // No layout to rate: the line is empty and any count stops.
  void clear();

  // In a bar of its own line: as wide as its text of the moment, which
  // the bar's other fields make room for.
  void setCompact();

  QString text() const;
  bool counting() const;
  // The text changed (a count began or ended).
  std::function<void()> changed;

  QSize sizeHint() const override;
  QSize minimumSizeHint() const override;

 protected:
  void resizeEvent(QResizeEvent* e) override;

 private:
  void startCount();
  void reported(const WinnableRater::Report& r);
  void showCounts(const WinnableCounts& c);
  // `shortText`: what a compact line shows when `text` does not fit (null:
  // `text` all the same).
  void setText(const QString& text, const QString& tip, const QString& shortText = {});
  void showFitting();
  int widthFor(const QString& text) const;
  void fitWidestText();
  static constexpr int kBarWidth = 90;
  QString message(const char* english) const;

  const Core& core_;
  QLabel* label_;
  QProgressBar* bar_;
  QTimer* delay_;
  WinnableCache cache_;
  std::unique_ptr<WinnableRater> rater_;  // made for the first count
  uint64_t ticket_ = 0;                   // of the count whose reports are shown, 0: none
  std::string name_;
  LayoutMap map_;
  uint64_t hash_ = 0;
  bool compact_ = false;
  QString full_, short_;  // the texts of the moment
};

// The texts of a rate, translated: the line and its tool tip.
QString WinnableText(const Core& core, const WinnableCounts& c);
QString WinnableToolTip(const Core& core, const WinnableCounts& c);
// The line where room is short: "Winnable: 97 %".
QString WinnableShortText(const Core& core, const WinnableCounts& c);

}  // namespace tavoru
