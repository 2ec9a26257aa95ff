// A host that answers everything at once and shows nothing: benchmarks
// measure the core and the painters, not a window.
#pragma once

#include "engine/host.h"

namespace tavoru {

class NullHost : public Host {
 public:
  uint32_t tickCount() override { return 0; }
  TimeOfDay timeOfDay() override { return {}; }
  void playEffect(std::string_view) override {}
  MsgAnswer messageBox(const std::string&, const std::string&, MsgButtons, MsgIcon) override { return MsgAnswer::Ok; }
  std::optional<std::string> askSaveFile(const FileDialogRequest&) override { return std::nullopt; }
  std::optional<std::string> askOpenFile(const FileDialogRequest&) override { return std::nullopt; }
  void setStatusField(StatusField, const std::string&) override {}
  void paintBoard(int, bool) override {}
};

}  // namespace tavoru
