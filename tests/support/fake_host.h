// A host for tests: a clock the test sets, recorded effects, paints and
// status fields, and message-box answers given in advance.
#pragma once

#include <cstdio>
#include <deque>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "engine/core.h"

namespace tavoru::testing {

class FakeHost : public Host {
 public:
  uint32_t now = 0;
  TimeOfDay time{12, 0, 0, 0};
  std::vector<std::string> effects;
  std::vector<std::string> messages;  // text of every message box shown
  std::deque<MsgAnswer> answers;      // answers to give, Ok/Yes when empty
  std::deque<std::optional<std::string>> saveAnswers;
  std::map<StatusField, std::string> fields;
  int fullPaints = 0, tilePaints = 0, sidePanelRefreshes = 0;
  std::vector<std::pair<Flight, Flight>> flights;
  struct Finished {
    std::string line;
    bool hall;
    int dx;
  };
  std::vector<Finished> finished;

  uint32_t tickCount() override { return now; }
  TimeOfDay timeOfDay() override { return time; }
  void playEffect(std::string_view name) override { effects.emplace_back(name); }
  MsgAnswer messageBox(const std::string& text, const std::string&, MsgButtons buttons, MsgIcon) override {
    messages.push_back(text);
    if (!answers.empty()) {
      const MsgAnswer a = answers.front();
      answers.pop_front();
      return a;
    }
    return buttons == MsgButtons::YesNo ? MsgAnswer::Yes : MsgAnswer::Ok;
  }
  std::optional<std::string> askSaveFile(const FileDialogRequest&) override {
    if (saveAnswers.empty()) return std::nullopt;
    auto a = saveAnswers.front();
    saveAnswers.pop_front();
    return a;
  }
  std::optional<std::string> askOpenFile(const FileDialogRequest&) override { return std::nullopt; }
  void setStatusField(StatusField f, const std::string& text) override { fields[f] = text; }
  void paintBoard(int tile, bool) override { (tile == 0 ? fullPaints : tilePaints)++; }
  void refreshSidePanel() override { ++sidePanelRefreshes; }
  void startFlight(const Flight& a, const Flight& b) override { flights.emplace_back(a, b); }
  std::function<void()> onBoardFinished;  // runs while the dialog would be open
  void boardFinished(const std::string& line, bool hall, int dx) override {
    finished.push_back({line, hall, dx});
    if (onBoardFinished) onBoardFinished();
  }

  std::string lastEffect() const { return effects.empty() ? "" : effects.back(); }
};

// Layout maps written as text: one string per layer of 20 rows, "#" marks an
// anchor; rows may be shorter than 34 and missing rows are empty.
inline LayoutMap MapFromRows(const std::vector<std::vector<std::string>>& layers) {
  LayoutMap map;
  for (size_t z = 0; z < layers.size(); ++z)
    for (size_t y = 0; y < layers[z].size(); ++y)
      for (size_t x = 0; x < layers[z][y].size(); ++x)
        if (layers[z][y][x] == '#') map.set(static_cast<int>(x) + 1, static_cast<int>(y) + 1, static_cast<int>(z) + 1, 1);
  return map;
}

// The text of a ".shp" layout of 144 tiles: twelve columns, six rows, two
// layers, one CR LF line a tile.
inline std::string ShpText144() {
  std::string text;
  for (int i = 0; i < 144; ++i) {
    char line[16];
    std::snprintf(line, sizeof line, "%03d%02X%02X%02X\r\n", i, (i % 12) * 2 + 1, (i / 12) % 6 * 2, i / 72);
    text += line;
  }
  return text;
}

// Tile-free placement helpers for rule tests.
inline void Place(Core& core, int n, int x, int y, int z) { core.board.put(n, Pos{x, y, z}); }

}  // namespace tavoru::testing
