// Solving off the caller's thread: the window hands over each new position
// and never waits.  A newer position cancels the search of an older one.
#pragma once

#include <atomic>
#include <condition_variable>
#include <functional>
#include <mutex>
#include <optional>
#include <thread>
#include <vector>

#include "engine/solver.h"

namespace tavoru {

struct SolveJob {
  std::vector<SolverTile> tiles;  // the position on the board
  // The pairs removed so far, oldest first, with the anchors Back would put
  // them back on: the positions behind this one.
  std::vector<std::pair<SolverTile, SolverTile>> history;
  bool vertical = false;
};

struct SolveAnswer {
  uint64_t ticket = 0;
  SolveOutcome outcome = SolveOutcome::Unknown;
  std::pair<int, int> winningPair{0, 0};  // first pair of a winning line
  // When lost: how many pairs Back must put back to reach a position that
  // can still be won; -1 when no such position is behind this one.
  int pairsBack = -1;
  // When lost: so is every position back to the deal, so Back cannot help
  // (the deal itself, or its last shuffle, was never winnable).
  bool dealLost = false;
};

// The message key of the status field for a lost position: Back where it
// can lead somewhere, otherwise Shuffle or a new deal.
const char* LostStatusKey(const SolveAnswer& answer);

class Core;
// The solitaire game in play: its board, its removal history and the free
// rule its options select.
SolveJob JobFromCore(const Core& core);

class SolverThread {
 public:
  // `done` runs on the solver's thread, once for every position that was
  // not replaced by a newer one before its answer was found.
  explicit SolverThread(std::function<void(const SolveAnswer&)> done);
  ~SolverThread();
  SolverThread(const SolverThread&) = delete;
  SolverThread& operator=(const SolverThread&) = delete;

  // Returns the ticket the answer will carry.
  uint64_t Submit(SolveJob job);
  // Drops the position in hand; no answer comes for it.
  void Cancel();

  // The work of one job, on the caller's thread.
  static SolveAnswer Answer(Solver& solver, const SolveJob& job, const std::atomic<bool>* cancel);

 private:
  void Run();

  std::function<void(const SolveAnswer&)> done_;
  std::mutex mutex_;
  std::condition_variable wake_;
  std::optional<SolveJob> pending_;
  uint64_t ticket_ = 0;  // of the newest job submitted
  bool stopping_ = false;
  std::atomic<bool> cancel_{false};
  std::thread thread_;
};

}  // namespace tavoru
