// The layout editor in the window: its bar and menu, the ghost tile under
// the pointer, and its lines in the state file.  The rules are the
// editor's own (layouts/layout_editor).
#include <QAction>
#include <QActionGroup>
#include <QMenu>
#include <QMenuBar>
#include <QTimer>

#include "app/board_widget.h"
#include "app/editor_panel.h"
#include "app/main_window.h"

namespace tavoru {

namespace {
QString Q(const std::string& s) { return QString::fromStdString(s); }
}  // namespace

void TTavoru::setUpEditor(QWidget* panelParent) {
  editor_ = std::make_unique<LayoutEditor>(core_);
  editorPanel_ = new EditorPanel(panelParent, kLayoutNameLength, core_);
  editorPanel_->hide();
  editorPanel_->nameEdited = [this](const QString& text) { editor_->SetName(text.toStdString()); };
  // A count ends while nothing else moves: the tests' state file hears it,
  // once the command that may have changed the line is over.
  editorPanel_->winnableChanged = [this] {
    if (stateFile_.on()) QTimer::singleShot(0, this, [this] { stateFile_.update(); });
  };
  editor_->editorShown = [this](bool on) {
    if (on) editorPanel_->setName(Q(editor_->name()));
    editorPanel_->setVisible(on);
    showEditorCounts();
    // The menus follow the editor, not the mode: a dialog or a focus pause
    // switches the mode for a while without leaving the editor.
    editorAttached_ = on;
    applyViewOptions();
  };
  editorPanel_->isMenuKey = [this](const QKeySequence& key) {
    for (const CommandDef& def : EditorMenuTable()) {
      const QAction* a = action(Q(std::string(def.name)));
      if (a && a->isEnabled() && !a->shortcut().isEmpty() && a->shortcut().matches(key) == QKeySequence::ExactMatch)
        return true;
    }
    return false;
  };
  editor_->countersChanged = [this] { showEditorCounts(); };
  editor_->nameRefused = [this] { editorPanel_->refuseName(); };
  // A layout saved under a new name joins the Layout menu.
  core_.layoutListChanged.connect([this] { appendLayoutItems(); });

  // The editor's menus sit in the menu bar beside the main ones, shown only
  // while the editor runs.
  for (const CommandDef& def : EditorMenuTable()) {
    const QString name = Q(std::string(def.name));
    if (def.menu.empty()) {
      QMenu* m = menuBar()->addMenu(Q(std::string(def.caption)));
      m->setObjectName(name);
      m->menuAction()->setObjectName(name);
      m->menuAction()->setVisible(false);
      actions_[name.toLower()] = m->menuAction();
      menus_[name] = m;
      continue;
    }
    if (QMenu* parentMenu = menus_.value(Q(std::string(def.menu)))) makeAction(def, parentMenu);
  }
}

void TTavoru::appendLayoutItems() {
  QMenu* menu = menus_.value("Layout1");
  QActionGroup* group = radioGroups_.value("LayoutItem");
  if (!menu) return;
  for (int i = static_cast<int>(layoutItems_.size()); i < core_.layoutCount(); ++i) {
    QAction* a = menu->addAction(Q(core_.layoutNames[i + 1]));
    a->setObjectName("LayoutItem" + QString::number(i));
    a->setCheckable(true);
    if (group) group->addAction(a);
    connect(a, &QAction::triggered, this, [this, i] {
      core_.LoadlayoutClick(i + 1);
      ShowLayouts();
    });
    layoutItems_ << a;
  }
  ShowLayouts();
}

void TTavoru::showEditorCounts() {
  if (!editorPanel_ || !editor_) return;
  editorPanel_->setCounts(editor_->Tiles(), editor_->FreeTiles(), editor_->Needed());
  const LayoutMap& map = core_.board.layoutMap;
  editorPanel_->rateLayout(map, !editorPanel_->isHidden() && core_.LayoutProblem(map).empty());
}

void TTavoru::CreateLayout1Click() {
  if (editor_->CreateLayout1Click()) game2_->setFocus();
}

void TTavoru::Editlayout1Click() {
  if (editor_->Editlayout1Click()) game2_->setFocus();
}

void TTavoru::editorCommand(Act act) {
  switch (act) {
    case Act::EditorSave: editor_->SaveandexitClick(EditorSave::Save); break;
    case Act::EditorSaveAs: editor_->SaveandexitClick(EditorSave::SaveAs); break;
    case Act::EditorTry: editor_->SaveandexitClick(EditorSave::TryIt); break;
    case Act::EditorExit:
      if (editor_->MayLeave()) editor_->Cancel2Click();
      break;
    case Act::MoveLeft: editor_->Movetoleft1Click(); break;
    case Act::MoveRight: editor_->Movetoright1Click(); break;
    case Act::MoveTop: editor_->Movetotop1Click(); break;
    case Act::MoveBottom: editor_->Movetobottom1Click(); break;
    default: break;
  }
}

// Only one menu is attached: the editor's while it runs, else the main one.
// Every command of the other is off, so that no shortcut of it fires.
void TTavoru::applyEditorMenu() {
  const bool editing = editorAttached_;
  for (const CommandDef& def : CommandTable()) {
    QAction* a = action(Q(std::string(def.name)));
    if (!a) continue;
    if (def.menu.empty())
      a->setVisible(!editing);
    else if (editing && def.act != Act::None)
      a->setEnabled(false);
  }
  for (const CommandDef& def : EditorMenuTable()) {
    QAction* a = action(Q(std::string(def.name)));
    if (!a) continue;
    if (def.menu.empty())
      a->setVisible(editing);
    else if (def.act != Act::None)
      a->setEnabled(CommandEnabled(def.act, core_.mode, core_.Playing()) &&
                    (def.act != Act::EditorSave || editor_->saveEnabled()));
  }
}

QString TTavoru::editorStateLines() const {
  const Geometry& g = core_.geo;
  // Where a click adds a tile at anchor (1, 1, 1); each half-cell and each
  // layer moves it by the steps that follow.
  const QPoint first =
      game2_->mapToGlobal(QPoint(g.CoordX(0, 0) - g.edgeSize + g.tileWidth / 2, g.CoordY(0, 0) + g.tileHeight / 4));
  QString out = QString("editor %1 %2 %3 %4\neditorgrid %5 %6 %7 %8 %9\nghost %10 %11 %12\n")
                    .arg(editor_->Tiles())
                    .arg(editor_->FreeTiles())
                    .arg(editor_->Needed())
                    .arg(editor_->saveEnabled() ? 1 : 0)
                    .arg(first.x())
                    .arg(first.y())
                    .arg(g.tileWidth / 2)
                    .arg(g.tileHeight / 2)
                    .arg(g.edgeSize)
                    .arg(core_.editorCursor.x + 1)
                    .arg(core_.editorCursor.y + 1)
                    .arg(core_.editorCursor.z + 1);
  const QWidget* field = editorPanel_->findChild<QWidget*>("LayoutNameEdit");
  const QPoint f = field ? field->mapToGlobal(field->rect().center()) : QPoint();
  out += QString("editname %1\nnamefield %2 %3\n").arg(Q(editor_->name())).arg(f.x()).arg(f.y());
  out += "editor_winnable " + editorPanel_->winnableText() + "\n";
  for (int z = 1; z <= kLayers; ++z)
    for (int y = 1; y <= kRows; ++y)
      for (int x = 1; x <= kColumns; ++x)
        if (core_.board.layoutMap.at(x, y, z)) out += QString("anchor %1 %2 %3\n").arg(x).arg(y).arg(z);
  return out;
}

}  // namespace tavoru
