/*
 * Keeps handlers keyed by act, by option, a fallback for options without their own handler, and a
 * level starter. find resolves a row in that order, and both run and handles go through it. A row
 * whose act has a handler therefore never reaches the option or level lookup.
 */
#include "app/action_registry.h"

namespace tavoru {

void ActionRegistry::on(Act act, Handler handler) { byAct_[act] = std::move(handler); }

void ActionRegistry::on(std::initializer_list<Act> acts, const Handler& handler) {
  for (Act a : acts) byAct_[a] = handler;
}

void ActionRegistry::onOption(Opt option, Handler handler) { byOption_[option] = std::move(handler); }

void ActionRegistry::onOptions(std::initializer_list<Opt> options, const Handler& handler) {
  for (Opt o : options) byOption_[o] = handler;
}

void ActionRegistry::onOtherOption(Handler handler) { otherOption_ = std::move(handler); }

void ActionRegistry::onLevel(std::function<const std::vector<Game*>&()> games,
                             std::function<void(const GameLevel&)> start) {
  games_ = std::move(games);
  startLevel_ = std::move(start);
}

// An OptionChanged row with no handler, not even the fallback, returns null without any level
// lookup. A level is looked up only when onLevel gave both functions.
const ActionRegistry::Handler* ActionRegistry::find(const CommandDef& row, const GameLevel** level) const {
  *level = nullptr;
  if (const auto it = byAct_.find(row.act); it != byAct_.end()) return &it->second;
  if (row.act == Act::OptionChanged) {
    const auto it = byOption_.find(row.option);
    const Handler* h = it != byOption_.end() ? &it->second : &otherOption_;
    return *h ? h : nullptr;
  }
  if (games_ && startLevel_) *level = LevelOfCommand(games_(), row.name);
  return nullptr;
}

bool ActionRegistry::run(const CommandDef& row, QAction* source) const {
  const GameLevel* level = nullptr;
  if (const Handler* h = find(row, &level)) {
    (*h)(row, source);
    return true;
  }
  if (!level) return false;
  // Reached only when find reported a level, which needs startLevel_ to be set.
  startLevel_(*level);
  return true;
}

bool ActionRegistry::handles(const CommandDef& row) const {
  const GameLevel* level = nullptr;
  // Answers without running anything: true when a handler or a level was found.
  return find(row, &level) || level;
}

}  // namespace tavoru
