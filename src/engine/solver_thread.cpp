/*
 * Turns the game's state into solve jobs and answers them on one background thread. JobFromCore
 * takes the tiles on the board and pairs up the removal history. Answer solves the position and,
 * when it is lost, solves positions further back until one is won. Submit keeps only the newest
 * job, bumps the ticket and raises the cancel flag the running search was given. Run takes that
 * job and solves it, then passes the answer to done_ only if no later Submit or Cancel changed the
 * ticket.
 */
#include "engine/solver_thread.h"

#include <algorithm>
#include <optional>

#include "engine/core.h"

namespace tavoru {

SolveJob JobFromCore(const Core& core) {
  SolveJob job{TilesOnBoard(core.board), {}, core.options[Opt::Vertical]};
  // Pairs are taken two entries at a time, so an odd count drops the last entry: with 7 removed,
  // pairs 0-1, 2-3 and 4-5 are kept.
  const int removed = std::clamp<int>(core.board.tilesInLayout - core.board.tilesLeft, 0, kMaxTiles);
  for (int h = 0; h + 1 < removed; h += 2) {
    const RemovedTile& a = core.removalHistory[h];
    const RemovedTile& b = core.removalHistory[h + 1];
    job.history.push_back({{a.tile, {a.x, a.y, a.z}}, {b.tile, {b.x, b.y, b.z}}});
  }
  return job;
}

SolveAnswer SolverThread::Answer(Solver& solver, const SolveJob& job, const std::atomic<bool>* cancel) {
  SolveLimits limits;
  limits.cancel = cancel;
  SolveAnswer answer;
  const SolveResult now = solver.Solve(job.tiles, job.vertical, limits);
  answer.outcome = now.outcome;
  if (now.outcome == SolveOutcome::Won && !now.line.empty()) answer.winningPair = now.line.front();
  // Won and Unknown answers return here with pairsBack -1 and dealLost false.
  if (now.outcome != SolveOutcome::Lost) return answer;
  // Walk back pair by pair, as Back would, to the nearest position that can
  // still be won.
  std::vector<SolverTile> tiles = job.tiles;
  // Each step adds one more pair, newest first, to the position of the step before: k = 1 puts
  // back the last pair, k = 2 also the one before it.
  for (size_t k = 1; k <= job.history.size(); ++k) {
    const auto& [a, b] = job.history[job.history.size() - k];
    tiles.push_back(a);
    tiles.push_back(b);
    const SolveOutcome o = solver.Solve(tiles, job.vertical, limits).outcome;
    if (o == SolveOutcome::Won) {
      answer.pairsBack = static_cast<int>(k);
      return answer;
    }
    // An undecided step might itself be winnable, so the walk stops without setting dealLost.
    if (o == SolveOutcome::Unknown) return answer;
  }
  // Also reached at once when the history is empty.
  answer.dealLost = true;
  return answer;
}

const char* LostStatusKey(const SolveAnswer& answer) {
  return answer.dealLost ? "This deal cannot be won: Shuffle or start a new one" : "Cannot be won any more: use Back";
}

// thread_ is declared last, so Run starts only after the other members are built.
SolverThread::SolverThread(std::function<void(const SolveAnswer&)> done)
    : done_(std::move(done)), thread_([this] { Run(); }) {}

SolverThread::~SolverThread() {
  {
    std::lock_guard lock(mutex_);
    stopping_ = true;
    cancel_ = true;
  }
  wake_.notify_one();
  thread_.join();
}

uint64_t SolverThread::Submit(SolveJob job) {
  uint64_t ticket;
  {
    std::lock_guard lock(mutex_);
    pending_ = std::move(job);
    ticket = ++ticket_;
    cancel_ = true;  // the search in hand, if any, is for an older position
  }
  wake_.notify_one();
  return ticket;
}

void SolverThread::Cancel() {
  std::lock_guard lock(mutex_);
  // Bumping the ticket drops the answer of a search already running.
  pending_.reset();
  ++ticket_;
  cancel_ = true;
}

void SolverThread::Run() {
  // The solver's tables take megabytes: they are made for the first
  // position asked about, not while the window starts.
  std::optional<Solver> solver;
  for (;;) {
    SolveJob job;
    uint64_t ticket;
    {
      std::unique_lock lock(mutex_);
      wake_.wait(lock, [&] { return stopping_ || pending_.has_value(); });
      if (stopping_) return;
      job = std::move(*pending_);
      pending_.reset();
      ticket = ticket_;
      // Cleared under the lock, so a Submit after this point raises it again for the new job.
      cancel_ = false;
    }
    if (!solver) solver.emplace();
    SolveAnswer answer = Answer(*solver, job, &cancel_);
    answer.ticket = ticket;
    {
      std::lock_guard lock(mutex_);
      if (ticket != ticket_) continue;  // replaced or cancelled meanwhile
    }
    // Called outside the lock, so done_ can call Submit without deadlock.
    done_(answer);
  }
}

}  // namespace tavoru
