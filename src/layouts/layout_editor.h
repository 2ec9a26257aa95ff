// The layout editor: a layout is built tile by tile on the board of the
// program core, moved on the grid, tried and saved.  The window shows the
// editor bar and menu and forwards clicks and mouse moves; every rule of the
// editor lives here.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include "engine/core.h"

namespace tavoru {

// The name field takes at most this many characters.
inline constexpr int kLayoutNameLength = 50;

enum class EditorSave { Save, SaveAs, TryIt };
enum class EditorMove { Left, Right, Top, Bottom };

class LayoutEditor final : public BoardInput {
 public:
  explicit LayoutEditor(Core& core);
  ~LayoutEditor();
  LayoutEditor(const LayoutEditor&) = delete;
  LayoutEditor& operator=(const LayoutEditor&) = delete;

  // ---- the window's side (each may stay empty) ------------------------------
  // The editor opens (true) or closes (false): the editor bar, the editor
  // menu and the toolbar follow; the name field takes `name`.
  std::function<void(bool editing)> editorShown;
  // The three counters changed.
  std::function<void()> countersChanged;
  // A save was refused: the name field gets the keyboard back.
  std::function<void()> nameRefused;

  // ---- commands ---------------------------------------------------------------
  bool CreateLayout1Click();  // the editor on an empty layout
  bool Editlayout1Click();    // the editor on the current layout
  // "Save", "Save as..." and "Try it"; true when the editor was left.
  bool SaveandexitClick(EditorSave kind);
  void Cancel2Click();  // "Exit": leave without saving
  // The layout or its name differs from what the editor opened on.
  bool Unsaved() const;
  // Before anything leaves the editor or closes the window: with unsaved
  // edits the player is asked to save, discard or stay.  True when the
  // editor may go (nothing at stake, saved, or discarded); after a save the
  // editor has already been left for a game on the new layout.
  bool MayLeave();
  bool Move(EditorMove where);
  bool Movetoleft1Click() { return Move(EditorMove::Left); }
  bool Movetoright1Click() { return Move(EditorMove::Right); }
  bool Movetotop1Click() { return Move(EditorMove::Top); }
  bool Movetobottom1Click() { return Move(EditorMove::Bottom); }

  // ---- the board ----------------------------------------------------------------
  // The anchor under a point of the board (relative to boardLeft/boardTop)
  // where a tile could go: layer 1 everywhere, a higher layer only above a
  // tile of the layer below within one half-cell.
  std::optional<Pos> WhatAdd(int px, int py) const;
  // A click of either button at a point relative to the board offset.
  void Click(int px, int py, bool left) override;
  // Adds a tile at an anchor / takes tile number t away; false when refused.
  bool AddTile(const Pos& anchor);
  bool RemoveTile(int t);
  bool CanAdd(const Pos& anchor) const;
  // The pointer moved to a point relative to the board offset: the ghost
  // tile goes where a click would add one.  True when it moved.
  bool MouseMoved(int px, int py);

  // ---- counters -------------------------------------------------------------------
  int Tiles() const { return kMaxTiles - tilesToPlace; }
  int FreeTiles() const { return core_.FreeTiles(); }
  int Needed() const { return (4 - Tiles() % 4) % 4; }

  // The name field: at most kLayoutNameLength characters are kept.
  void SetName(const std::string& text);
  const std::string& name() const { return name_; }
  bool saveEnabled() const { return saveEnabled_; }
  bool editing() const { return core_.mode == Mode::Editor; }

  int32_t tilesToPlace = kMaxTiles;

 private:
  bool Open(bool create);
  void Close();
  void ClearCursor();
  void Changed();
  // The file "Save" writes: the one the layout was read from, a ".shp"
  // with ".lay" appended by the writer.
  std::string SaveTarget() const;

  Core& core_;
  std::string name_;
  bool saveEnabled_ = false;
  std::string openedFrom_;  // the layout file when the editor opened on it
  // What the editor opened on, to tell whether there is anything to save.
  LayoutMap openedMap_;
  std::string openedName_;
  // Open from Open to Close, whatever a dialog or a focus pause does to the mode.
  bool open_ = false;
};

}  // namespace tavoru
