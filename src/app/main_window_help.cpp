// The help viewer and the about box, opened from the Help menu and the
// toolbar.
#include <QGuiApplication>
#include <QScreen>

#include "app/about_box.h"
#include "app/dialog_texts.h"
#include "app/help_form.h"
#include "app/main_window.h"
#include "app/side_panel.h"
#include "app/tile_sheet.h"
#include "graphics/picture.h"

namespace tavoru {

// Builds the tile pictures for the help pages: the tileset file drawn at the size it would take on
// the board view now, with the settings' border colours and captions taken from the core's
// messages.
QImage TTavoru::tileSheet() const {
  const TilesetOptions options = TilesetOptions::From(core_.options, static_cast<Color>(core_.settings.borderColor),
                                                      static_cast<Color>(core_.settings.borderEdgeColor));
  const Picture& file = resources_.tilesetFile();
  const TileSize size = ComputeTileSize(file.width(), file.height(), view_.width(), view_.height(), options);
  return DrawTileSheet(
      file, size, [this](const char* s) { return QString::fromStdString(core_.GetMessage(s)); }, font());
}

void TTavoru::CallHelp(Act sender) {
  THelpForm form(core_, resources_.languageFile(), tileSheet(), stateFile_.dialogReporter(), this);
  form.showPage(HelpPageFor(sender));
  // Centred on the primary screen rather than on the board; with no screen, the dialog stays where
  // Qt puts it.
  if (const QScreen* screen = QGuiApplication::primaryScreen())
    CentreOver(&form, screen->availableGeometry());
  execModal(form);
  // The dialog has closed by now, so the state file stops reporting it.
  stateFile_.clearDialog();
  refreshSidePanel();
}

void TTavoru::About1Click() {
  TAboutBox box(core_, resources_.languageFile(), ToQImage(view_.backImage()), font(), stateFile_.dialogReporter(), this);
  CentreOver(&box, boardArea());
  // Set before the modal loop so the state file names the about box while it is open.
  stateFile_.setDialog("about 1\n");
  execModal(box);
  stateFile_.clearDialog();
  stateFile_.update();
}

}  // namespace tavoru
