// The layout chooser (`TChooseLayout`, "Choose a new layout...") and its
// thumbnail view (`TExtendedChoose`, "Choose a Layout").  The lists, the
// favourites and what a choice plays are the LayoutChooser's; these windows
// show them and turn gestures into calls on it.
#pragma once

#include <QCursor>
#include <QDialog>
#include <QPixmap>
#include <functional>
#include <map>
#include <optional>
#include <string>

#include "graphics/layout_preview.h"
#include "layouts/layout_chooser.h"

class QCheckBox;
class QLabel;
class QListWidget;
class QPushButton;

namespace tavoru {

class Core;
class LayoutDropList;
class PreviewLabel;
class WinnableLine;

// The miniatures of one chooser session, each layout file read once.
class LayoutPreviews {
 public:
  // `board`: the board's current background, shrunk when asked for.
  LayoutPreviews(const Core& core, const Picture& board);
  const LayoutPreviewInfo& info(const std::string& name);
  QPixmap picture(const std::string& name);
  void setWithBackground(bool on);
  bool withBackground() const { return withBackground_; }

 private:
  const Core& core_;
  const Picture& board_;
  MiniTiles tiles_;
  Picture purple_, shrunk_;
  bool withBackground_ = false;
  std::map<std::string, LayoutPreviewInfo> infos_;
  std::map<std::string, QPixmap> pictures_;
};

class TChooseLayout : public QDialog {
 public:
  // `coolCursor`: the hand shown over the thumbnails ("Cool Mouse"), or
  // null; `report` (may be empty) hears the state lines of the tests.
  TChooseLayout(Core& core, LayoutChooser& chooser, const Picture& boardBackground, const std::string& languageFile,
                const QCursor* coolCursor, std::function<void(const QString&)> report, QWidget* parent);

  ChooserResult choice() const { return result_; }
  // The list name chosen to play or edit.
  const std::string& chosen() const { return chosen_; }

 protected:
  void showEvent(QShowEvent* e) override;
  void done(int r) override;

 private:
  void fillFavourites(const std::string& keep = {});
  void selectLayout(int row);
  void showPreview();
  std::optional<std::string> selectedName() const;
  void finish(ChooserResult result);
  void playSelected();
  void expand();
  void report();

  Core& core_;
  LayoutChooser& chooser_;
  LayoutPreviews previews_;
  std::string languageFile_;
  const QCursor* coolCursor_;
  std::function<void(const QString&)> report_;
  LayoutDropList* layouts_ = nullptr;
  LayoutDropList* favourites_ = nullptr;
  PreviewLabel* preview_ = nullptr;
  QLabel *fullName_ = nullptr, *tiles_ = nullptr, *free_ = nullptr;
  WinnableLine* winnable_ = nullptr;
  QCheckBox* withBackground_ = nullptr;
  QPushButton *play_ = nullptr, *edit_ = nullptr;
  ChooserResult result_ = ChooserResult::Cancel;
  std::string chosen_;
  QString extendedState_;
};

class ThumbnailGrid;

class TExtendedChoose : public QDialog {
 public:
  TExtendedChoose(Core& core, const std::vector<std::string>& names, LayoutPreviews& previews,
                  const std::string& languageFile, const QCursor* coolCursor,
                  std::function<void(const QString&)> report, QWidget* parent);
  enum class Outcome { Reduce, Cancel, Play };
  Outcome outcome() const { return outcome_; }
  // The entry clicked (an index into `names`), with Outcome::Play.
  int picked() const { return picked_; }

 private:
  Outcome outcome_ = Outcome::Reduce;
  int picked_ = -1;
  ThumbnailGrid* grid_ = nullptr;
  // For the tests: where the first thumbnail is, and the name line.
  std::function<void(const QString&)> report_;
  QString firstAt_;
  void report(const QString& name);
};

}  // namespace tavoru
