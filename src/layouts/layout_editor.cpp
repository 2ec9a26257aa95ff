#include "layouts/layout_editor.h"

#include <filesystem>

#include "base/text.h"

namespace tavoru {

namespace {

constexpr Pos kNoCursor{-1, -1, -1};

bool IsMarker(const std::string& file) { return file.empty() || file == "Temporary" || file == "Cancelled"; }

// The nine cells of a layer around an anchor are all empty.
bool BlockEmpty(const Board& b, int x, int y, int z) {
  for (int dx = -1; dx <= 1; ++dx)
    for (int dy = -1; dy <= 1; ++dy)
      if (!b.empty(x + dx, y + dy, z)) return false;
  return true;
}

}  // namespace

LayoutEditor::LayoutEditor(Core& core) : core_(core) { core_.editorInput = this; }

LayoutEditor::~LayoutEditor() {
  if (core_.editorInput == this) core_.editorInput = nullptr;
}

// ---- opening and leaving ----------------------------------------------------------

bool LayoutEditor::CreateLayout1Click() { return Open(true); }
bool LayoutEditor::Editlayout1Click() { return Open(false); }

bool LayoutEditor::Open(bool create) {
  if (core_.startingUp || core_.mode == Mode::Closing) return false;
  const int placed = create ? 0 : core_.board.layoutMap.count();
  // Tile numbers run to 144: a bigger map (only a hand-made file holds one)
  // cannot be shown tile by tile.
  if (placed > kMaxTiles) {
    core_.host.messageBox(core_.GetMessage("This layout has more than 144 tiles and cannot be played."),
                          core_.GetMessage("Layout"), MsgButtons::Ok, MsgIcon::Warning);
    return false;
  }
  if (core_.mode == Mode::Paused) {  // the pause ends with the game it held
    core_.host.pauseCaptions(false);
    core_.clockFrozen = 0;
  }
  core_.host.finishFlight(0);
  core_.view3D = false;
  core_.IM(Mode::Editor);
  if (create) {
    core_.board.layoutMap.clear();
    tilesToPlace = kMaxTiles;
    saveEnabled_ = false;
    SetName(core_.GetMessage("New Layout"));
    openedFrom_.clear();
  } else {
    tilesToPlace = kMaxTiles - placed;
    saveEnabled_ = true;
    SetName(core_.layoutName);
    openedFrom_ = core_.layoutFile;
  }
  openedMap_ = core_.board.layoutMap;
  openedName_ = name_;
  open_ = true;
  core_.board.clearPositions();
  core_.editorCursor = kNoCursor;
  core_.InitVar();
  core_.hoverTile = 0;
  core_.hoverNow = core_.hoverBefore = 0;
  core_.pathFound = false;
  if (editorShown) editorShown(true);
  core_.ShowStatus("      ");
  // Every place of the map gets a tile; they all look alike here, so the
  // numbers simply follow the map.
  core_.board.clearGrid();
  int n = 0;
  for (int z = 1; z <= kLayers; ++z)
    for (int y = 1; y <= kRows; ++y)
      for (int x = 1; x <= kColumns; ++x)
        if (core_.board.layoutMap.at(x, y, z)) core_.board.put(++n, Pos{x, y, z});
  core_.board.tilesInLayout = kMaxTiles;
  core_.board.tilesLeft = n;
  core_.geo.SetMargeHaute(core_.boardWidth, core_.boardHeight);
  core_.FullRedraw();
  if (countersChanged) countersChanged();
  return true;
}

void LayoutEditor::ClearCursor() { core_.editorCursor = kNoCursor; }

void LayoutEditor::Close() {
  open_ = false;
  ClearCursor();
  if (editorShown) editorShown(false);
}

std::string LayoutEditor::SaveTarget() const {
  if (IsMarker(openedFrom_)) return {};
  // An installed layout cannot be overwritten: its copy goes to the
  // player's own layouts.
  const std::string installed = core_.programDir + "Layouts/";
  if (core_.DataDir() != core_.programDir && openedFrom_.compare(0, installed.size(), installed) == 0)
    return core_.LayoutsDir() + openedFrom_.substr(installed.size());
  return openedFrom_;
}

bool LayoutEditor::SaveandexitClick(EditorSave kind) {
  if (!editing()) return false;
  if (kind == EditorSave::Save && !saveEnabled_) return false;
  const auto refuse = [this](const char* text) {
    core_.host.messageBox(core_.GetMessage(text), "Tavoru", MsgButtons::Ok, MsgIcon::Warning);
    if (nameRefused) nameRefused();
    return false;
  };
  if (Tiles() % 4 != 0)
    return refuse(
        "You haven't finished building the layout yet ! The \"Tiles left\" indicator must be a multiple of 4...");
  if (FreeTiles() <= 1) return refuse("This layout is not playable ! Please make more free moves...");

  core_.layoutName = name_;
  switch (kind) {
    case EditorSave::SaveAs:
      core_.layoutFile.clear();
      break;
    case EditorSave::TryIt:
      core_.layoutFile = "Temporary";
      break;
    case EditorSave::Save:
      // The file the layout came from; without one "Save" asks like
      // "Save as..." rather than writing a file named after a marker.
      core_.layoutFile = SaveTarget();
      break;
  }
  if (!core_.SaveLayout() || core_.layoutFile == "Cancelled") {
    if (core_.mode != Mode::Editor) core_.IM(Mode::Editor);
    return false;
  }
  Close();
  core_.BeginGame();
  return true;
}

bool LayoutEditor::Unsaved() const {
  // A dialog or the focus pause may stand in for the editor's mode a while.
  const bool shown = open_ && (editing() || core_.mode == Mode::FocusLost);
  return shown && (core_.board.layoutMap.cells != openedMap_.cells || name_ != openedName_);
}

bool LayoutEditor::MayLeave() {
  if (!Unsaved()) return true;
  std::string text = core_.GetMessage("Save the changes to %s?");
  if (const size_t p = text.find("%s"); p != std::string::npos) text.replace(p, 2, name_);
  switch (core_.host.messageBox(text, "Tavoru", MsgButtons::SaveDiscardCancel, MsgIcon::Question)) {
    case MsgAnswer::Yes:
      // A refused or cancelled save keeps the player in the editor.
      return SaveandexitClick(saveEnabled_ ? EditorSave::Save : EditorSave::SaveAs);
    case MsgAnswer::No:
      return true;
    default:
      return false;
  }
}

void LayoutEditor::Cancel2Click() {
  if (!editing()) return;
  namespace fs = std::filesystem;
  Close();
  const int count = core_.layoutCount();
  int& number = core_.boardNumber;
  // Opened from another game: its layout is the one solitaire last played.
  if (number >= Core::kFirstGameBoard) number = core_.checkedLayout > 0 ? core_.checkedLayout : core_.lastSolitaireLayout;
  if (number > count) number = count;
  std::string path;
  if (number >= 1) {
    const std::string& name = core_.layoutNames[number];
    std::error_code ec;
    for (const std::string& file : {name + ".lay", name + ".shp", name}) {
      const std::string candidate = core_.LayoutPath(file);
      if (fs::is_regular_file(candidate, ec)) {
        path = candidate;
        break;
      }
    }
  }
  if (path.empty()) {
    number = 1;
    path = count >= 1 ? core_.LayoutPath(core_.layoutNames[1] + ".lay") : std::string();
  }
  core_.checkedLayout = count >= 1 ? number : 0;
  core_.layoutFile = path;
  core_.IM(Mode::Solitaire);
  const bool shp = EndsWith(path, ".shp");
  const bool started = !path.empty() && (shp ? core_.RunShpLayout(path) : core_.RunLayout(path));
  if (!started && core_.mode == Mode::Solitaire) core_.IM(Mode::Welcome);
}

// ---- the board ------------------------------------------------------------------------

std::optional<Pos> LayoutEditor::WhatAdd(int px, int py) const {
  const Geometry& g = core_.geo;
  const Board& b = core_.board;
  // The hit box of a place: at the usual 40 x 50 tile, 30 x 35 pixels
  // starting 6 pixels left of the face; it grows with the tiles.
  const int w = g.tileWidth * 3 / 4, h = g.tileHeight * 7 / 10, d = g.edgeSize;
  std::optional<Pos> found;
  for (int z = 1; z <= kLayers; ++z)
    for (int x = kColumns; x >= 1; --x)
      for (int y = 1; y <= kRows; ++y) {
        if (z > 1 && BlockEmpty(b, x, y, z - 1)) continue;
        const int X = g.CoordX(x - 1, z - 1) - g.boardLeft - d;
        const int Y = g.CoordY(y - 1, z - 1) - g.boardTop;
        if (X <= px && px < X + w && Y <= py && py < Y + h) found = Pos{x, y, z};
      }
  return found;
}

bool LayoutEditor::CanAdd(const Pos& p) const {
  return tilesToPlace > 0 && Board::InPlay(p.x, p.y, p.z) && BlockEmpty(core_.board, p.x, p.y, p.z) &&
         (p.z == 1 || !BlockEmpty(core_.board, p.x, p.y, p.z - 1));
}

bool LayoutEditor::AddTile(const Pos& p) {
  if (!editing() || !CanAdd(p)) return false;
  int n = 1;
  while (n <= kMaxTiles && core_.board.pos(n).onBoard()) ++n;
  if (n > kMaxTiles) return false;
  core_.board.put(n, p);
  core_.board.layoutMap.set(p.x, p.y, p.z, 1);
  --tilesToPlace;
  Changed();
  return true;
}

bool LayoutEditor::RemoveTile(int t) {
  if (!editing() || tilesToPlace >= kMaxTiles || t < 1 || t > kMaxTiles) return false;
  const Pos p = core_.board.pos(t);
  if (!p.onBoard()) return false;
  if (p.z < kLayers && !BlockEmpty(core_.board, p.x, p.y, p.z + 1)) return false;  // something rests on it
  core_.board.layoutMap.set(p.x, p.y, p.z, 0);
  core_.board.take(t);
  ++tilesToPlace;
  Changed();
  return true;
}

void LayoutEditor::Click(int px, int py, bool left) {
  if (!editing()) return;
  if (left) {
    if (tilesToPlace <= 0) return;
    if (const auto p = WhatAdd(px, py)) AddTile(*p);
  } else {
    RemoveTile(core_.board.WhatTileThere(px, py, core_.geo));
  }
  // The ghost follows what the next click at this point would do.
  MouseMoved(px, py);
}

bool LayoutEditor::MouseMoved(int px, int py) {
  if (!editing()) return false;
  Pos next = kNoCursor;
  if (const auto p = WhatAdd(px, py); p && CanAdd(*p)) next = Pos{p->x - 1, p->y - 1, p->z - 1};
  if (next == core_.editorCursor) return false;
  core_.editorCursor = next;
  core_.FullRedraw();
  return true;
}

void LayoutEditor::Changed() {
  core_.board.tilesLeft = Tiles();
  core_.FullRedraw();
  if (countersChanged) countersChanged();
}

bool LayoutEditor::Move(EditorMove where) {
  if (!editing()) return false;
  int dx = 0, dy = 0;
  switch (where) {
    case EditorMove::Left: dx = -1; break;
    case EditorMove::Right: dx = 1; break;
    case EditorMove::Top: dy = -1; break;
    case EditorMove::Bottom: dy = 1; break;
  }
  Board& b = core_.board;
  for (int n = 1; n <= kMaxTiles; ++n) {
    const Pos p = b.pos(n);
    if (!p.onBoard()) continue;
    const bool blocked = (dx < 0 && p.x <= 1) || (dx > 0 && p.x >= kColumns - 1) || (dy < 0 && p.y <= 1) ||
                         (dy > 0 && p.y >= kRows - 1);
    if (blocked) return false;
  }
  b.clearGrid();
  b.layoutMap.clear();
  for (int n = 1; n <= kMaxTiles; ++n) {
    const Pos p = b.pos(n);
    if (!p.onBoard()) continue;
    const Pos q{p.x + dx, p.y + dy, p.z};
    b.put(n, q);
    b.layoutMap.set(q.x, q.y, q.z, 1);
  }
  ClearCursor();
  core_.FullRedraw();
  if (countersChanged) countersChanged();
  return true;
}

void LayoutEditor::SetName(const std::string& text) {
  std::string out;
  int chars = 0;
  for (size_t i = 0; i < text.size() && chars < kLayoutNameLength;) {
    const unsigned char c = static_cast<unsigned char>(text[i]);
    size_t len = c < 0x80 ? 1 : (c >> 5) == 6 ? 2 : (c >> 4) == 14 ? 3 : (c >> 3) == 30 ? 4 : 1;
    if (i + len > text.size()) len = text.size() - i;
    // A lead byte counts only the continuation bytes that follow it, so a
    // broken sequence never carries a line break into the name.
    for (size_t k = 1; k < len; ++k)
      if ((static_cast<unsigned char>(text[i + k]) & 0xC0) != 0x80) len = k;
    // The name is one line of the layout file.
    if (c == '\r' || c == '\n')
      out += ' ';
    else
      out.append(text, i, len);
    i += len;
    ++chars;
  }
  name_ = out;
}

}  // namespace tavoru
