// The layout chooser in the window, the favourites and what the Layout menu
// shows of the layout list.
#include <QAction>
#include <QActionGroup>
#include <QMenu>
#include <unordered_set>

#include "app/board_widget.h"
#include "app/choose_layout.h"
#include "app/dialog_texts.h"
#include "app/import_dialog.h"
#include "app/main_window.h"

namespace tavoru {

void TTavoru::loadFavourites() {
  favourites_ = FavouritesFile::Start(core_.ConfigDir() + kFavouritesFile);
  // A layout saved under a new name gets its menu item at the end.
  core_.layoutListChanged.connect([this] {
    addLayoutItems();
    ShowLayouts();
  });
  ShowLayouts();
}

void TTavoru::addLayoutItems() {
  QMenu* menu = menus_.value("Layout1");
  QActionGroup* group = radioGroups_.value("LayoutItem");
  if (!menu || !group) return;
  for (int i = static_cast<int>(layoutItems_.size()); i < core_.layoutCount(); ++i) {
    QAction* a = menu->addAction(QString::fromStdString(core_.layoutNames[i + 1]));
    a->setObjectName("LayoutItem" + QString::number(i));
    a->setCheckable(true);
    group->addAction(a);
    connect(a, &QAction::triggered, this, [this, i] {
      core_.LoadlayoutClick(i + 1);
      ShowLayouts();
    });
    layoutItems_ << a;
  }
}

// With "View Favorites Only" the menu keeps the favourites and the layout
// in play; the check mark is on the layout in play.
void TTavoru::ShowLayouts(int current) {
  if (current < 1 || current > core_.layoutCount())
    current = core_.boardNumber >= 1 && core_.boardNumber <= core_.layoutCount() ? core_.boardNumber
                                                                                 : core_.checkedLayout;
  const bool onlyFavourites = core_.options[Opt::ShowFave];
  const std::unordered_set<std::string> favourites(favourites_.names.begin(), favourites_.names.end());
  for (int i = 0; i < layoutItems_.size(); ++i) {
    const int number = i + 1;
    const bool named = number <= core_.layoutCount() && favourites.count(core_.layoutNames[number]) > 0;
    layoutItems_[i]->setChecked(number == current);
    layoutItems_[i]->setVisible(!onlyFavourites || number == current || named);
  }
}

void TTavoru::dispatch(Act act) {
  for (const CommandDef& def : CommandTable())
    if (def.act == act) {
      runCommand(def, action(QString::fromStdString(std::string(def.name))));
      return;
    }
}

void TTavoru::SelectLayout1Click() {
  if (core_.layoutCount() < 1) return;
  ChooserResult result = ChooserResult::Cancel;
  std::string chosen;
  int number = 0;
  runModal([&] {
    favourites_.Reload();
    LayoutChooser chooser(core_, favourites_);
    TChooseLayout dialog(core_, chooser, view_.backImage(), resources_.languageFile(),
                         core_.options[Opt::CoolMouse] ? &handCursor_ : nullptr, stateFile_.dialogReporter(), this);
    CentreOver(&dialog, boardArea());
    dialog.exec();
    stateFile_.clearDialog();
    // Whatever the way the chooser was closed.
    if (!chooser.Close())
      core_.ShowStatus(core_.GetMessage("The favourite layouts could not be saved:") + " " + favourites_.error);
    ShowLayouts();
    result = dialog.choice();
    chosen = dialog.chosen();
    number = chooser.NumberOf(chosen);
    return 0;
  });
  // The thumbnail view closes from inside the chooser: with both gone no
  // window of ours would have the keyboard, and every shortcut would wait
  // for a click on the board.
  activateWindow();
  game2_->setFocus();
  switch (result) {
    case ChooserResult::Play:
      if (number == 0) break;
      core_.LoadlayoutClick(number);
      ShowLayouts();
      break;
    case ChooserResult::Edit: {
      if (number == 0) break;
      const LayoutPreviewInfo info = ReadLayoutPreview(core_, chosen);
      if (!info.hasMap) break;
      core_.boardNumber = core_.checkedLayout = number;
      core_.layoutFile = LayoutFileOf(core_, chosen);
      bool read = true;
      if (info.playable) {
        read = IsShpName(core_.layoutFile) ? core_.RunShpLayout(core_.layoutFile) : core_.RunLayout(core_.layoutFile);
      } else {
        // A layout that cannot be dealt is still worth mending in the editor.
        core_.board.layoutMap = info.map;
        core_.layoutName = IsShpName(core_.layoutFile) ? core_.layoutFile : info.fullName;
      }
      ShowLayouts();
      if (read) dispatch(Act::EditLayout);
      break;
    }
    case ChooserResult::NewLayout:
      dispatch(Act::CreateLayout);
      break;
    case ChooserResult::Cancel:
      break;
  }
  applyEnabling();
  stateFile_.update();
}

void TTavoru::ImportLayouts1Click() {
  runModal([&] {
    ImportDialog dialog(core_, stateFile_.dialogReporter(), this);
    dialog.addPlaces(ForeignLayoutPlaces());
    dialog.adjustSize();
    CentreOver(&dialog, boardArea());
    execModal(dialog);
    stateFile_.clearDialog();
    if (!dialog.imported().empty())
      core_.ShowStatus(core_.GetMessage("Layouts imported:") + " " + std::to_string(dialog.imported().size()));
    return 0;
  });
  ShowLayouts();
  stateFile_.update();
}

}  // namespace tavoru
