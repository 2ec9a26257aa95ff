// The host of the headless tool: a clock that only moves when a script says
// so, no sound, and message boxes answered as the script decided.
#pragma once

#include <string>
#include <vector>

#include "engine/core.h"

namespace tavoru::cli {

class CliHost : public Host {
 public:
  uint32_t now = 0;
  TimeOfDay time{};
  MsgAnswer nextAnswer = MsgAnswer::Yes;
  std::vector<std::string> messages;

  uint32_t tickCount() override { return now; }
  TimeOfDay timeOfDay() override { return time; }
  void playEffect(std::string_view) override {}
  MsgAnswer messageBox(const std::string& text, const std::string&, MsgButtons buttons, MsgIcon) override {
    messages.push_back(text);
    if (buttons == MsgButtons::Ok) return MsgAnswer::Ok;
    const bool yes = nextAnswer == MsgAnswer::Yes || nextAnswer == MsgAnswer::Ok;
    nextAnswer = MsgAnswer::Yes;
    if (buttons == MsgButtons::OkCancel) return yes ? MsgAnswer::Ok : MsgAnswer::Cancel;
    return yes ? MsgAnswer::Yes : MsgAnswer::No;
  }
  std::optional<std::string> askSaveFile(const FileDialogRequest&) override { return std::nullopt; }
  std::optional<std::string> askOpenFile(const FileDialogRequest&) override { return std::nullopt; }
  void setStatusField(StatusField, const std::string&) override {}
  void paintBoard(int, bool) override {}
};

// Reads a ".lay" or ".shp" file into the core's layout map; Fail on any
// problem, including a layout that cannot be dealt.
void LoadLayoutOrFail(Core& core, const std::string& path);

// Deals the loaded layout as a specific game with this seed.
void DealOrFail(Core& core, int32_t seed, bool winnable);

}  // namespace tavoru::cli
