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

QImage TTavoru::tileSheet() const {
  const TilesetOptions options = TilesetOptions::From(core_.options, static_cast<Color>(core_.settings.borderColor),
                                                      static_cast<Color>(core_.settings.borderEdgeColor));
  const Picture& file = tilesetFile();
  const TileSize size = ComputeTileSize(file.width(), file.height(), view_.width(), view_.height(), options);
  return DrawTileSheet(
      file, size, [this](const char* s) { return QString::fromStdString(core_.GetMessage(s)); }, font());
}

// What the open dialog tells the tests through the state file.
std::function<void(const QString&)> TTavoru::dialogReporter() {
  if (stateFile_.empty()) return nullptr;
  return [this](const QString& lines) {
    dialogState_ = lines;
    writeStateFile();
  };
}

void TTavoru::CallHelp(Act sender) {
  THelpForm form(core_, languageFile_, tileSheet(), dialogReporter(), this);
  form.showPage(HelpPageFor(sender));
  if (const QScreen* screen = QGuiApplication::primaryScreen())
    CentreOver(&form, screen->availableGeometry());
  execModal(form);
  dialogState_.clear();
  refreshSidePanel();
}

void TTavoru::About1Click() {
  TAboutBox box(core_, languageFile_, ToQImage(view_.backImage()), font(), dialogReporter(), this);
  CentreOver(&box, boardArea());
  dialogState_ = "about 1\n";
  execModal(box);
  dialogState_.clear();
  if (!stateFile_.empty()) writeStateFile();
}

}  // namespace tavoru
