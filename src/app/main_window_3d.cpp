// The window's side of the 3D view: the "3D" button and "Go 3D !!", enabling
// OpenGL, the effect presets and the background choice of the 3D menu.
#include <QAction>
#include <QToolButton>

#include "app/board_3d.h"
#include "app/hashira_view.h"
#include "app/main_window.h"
#include "graphics/board_painter.h"

namespace tavoru {

namespace {
constexpr const char* kNoOpenGL =
    "OpenGL cannot be used on this computer, so the board stays in 2D.";
}  // namespace

// The button's caption and the menu's checks follow the view.
void TTavoru::show3DState() {
  if (QToolButton* b = toolButtons_.value("GLButton")) b->setText(core_.view3D ? "2D" : "3D");
  show3DChecks();
  if (board3D_) board3D_->sync();
  placeGameViews();
}

// "Go 3D !!" shows whether the view is on, "Enable OpenGL DLLs" its option:
// both after every path that may change them, refused ones included.
void TTavoru::show3DChecks() {
  if (QAction* a = action("N3D")) a->setChecked(core_.view3D);
  syncChecks();
}

// "Enable OpenGL DLLs" was switched (the option already holds its new state).
// Turning it on makes the 3D board; without OpenGL the option goes back off
// and the player is told once.
void TTavoru::EnableGLClick(bool askedFor3D) {
  if (!core_.options[Opt::EnableGL]) {
    syncChecks();
    return;
  }
  if (!board3D_->CreateGLBoard()) {
    core_.options.set(Opt::EnableGL, false);
    syncChecks();
    messageBox(core_.GetMessage(kNoOpenGL), "Tavoru", MsgButtons::Ok, MsgIcon::Warning);
    return;
  }
  board3D_->texturesChanged();
  (void)askedFor3D;
}

void TTavoru::Set3DClick() {
  const bool allowed = IAM3D(core_.mode) && core_.mode != Mode::None;
  if (!core_.options[Opt::EnableGL] && !core_.view3D) {
    const MsgAnswer a = messageBox(core_.GetMessage("OpenGL is not initialized. Do you want to enable it ?"), "Tavoru",
                                   MsgButtons::YesNo, MsgIcon::Question);
    if (a != MsgAnswer::Yes) return;
    core_.options.set(Opt::EnableGL, true);
    EnableGLClick(true);
    if (!board3D_->ready() || !allowed) {
      show3DState();
      return;
    }
    core_.view3D = true;
  } else {
    if (!allowed) return;
    if (!core_.view3D && !board3D_->CreateGLBoard()) {
      messageBox(core_.GetMessage(kNoOpenGL), "Tavoru", MsgButtons::Ok, MsgIcon::Warning);
      return;
    }
    core_.view3D = !core_.view3D;
  }
  core_.hoverTile = 0;
  show3DState();
  if (!core_.view3D) {
    if (core_.mode == Mode::Hashira) {
      hashiraView().drawNext();
      hashiraView().showTexts();
      hashiraView().drawWell();
    }
    view_.showBackground();
  }
  core_.FullRedraw();
  refreshSidePanel();
}

void TTavoru::FastestClick() {
  for (Opt o : {Opt::TexturedTiles, Opt::AntiAlias, Opt::Cube3D, Opt::NormalBack3D, Opt::Highlight3D, Opt::Animations3D,
                Opt::Lighting})
    core_.options.set(o, false);
  core_.options.set(Opt::NoBack3D, true);
  syncChecks();
  if (board3D_) board3D_->texturesChanged();
}

void TTavoru::NicestClick() {
  for (Opt o : {Opt::TexturedTiles, Opt::AntiAlias, Opt::Cube3D, Opt::Highlight3D, Opt::Animations3D, Opt::Lighting})
    core_.options.set(o, true);
  core_.options.set(Opt::NormalBack3D, false);
  core_.options.set(Opt::NoBack3D, false);
  syncChecks();
  if (board3D_) board3D_->texturesChanged();
}

// The three background items form one group: the option of the checked one is on.
void TTavoru::SelectBackground3D() {
  for (const char* name : {"NoBack3D", "NormalBack3D", "Cube3D"}) {
    QAction* a = action(name);
    if (!a) continue;
    const Opt o = std::string(name) == "NoBack3D"       ? Opt::NoBack3D
                  : std::string(name) == "NormalBack3D" ? Opt::NormalBack3D
                                                        : Opt::Cube3D;
    core_.options.set(o, a->isChecked());
  }
  if (board3D_) board3D_->render();
}

}  // namespace tavoru
