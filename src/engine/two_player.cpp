/*
 * Times the two players of two-player mode. Each player has a banked total and the tick when their
 * current turn began, and playerTurn names whose clock runs. PassTurn banks the mover's time and
 * starts the other clock. The lower total wins.
 */
#include "engine/core.h"

namespace tavoru {

void Core::TwoPlayers() {
  ShowStatus(GetMessage("Two-Player Solitaire started."));
  IM(Mode::TwoPlayer);
  if (!BeginGame(Mode::TwoPlayer)) return;
  const uint32_t now = host.tickCount();
  player1TurnStart = player2TurnStart = now;
  playerTurn = 0;
}

void Core::PassTurn() {
  const uint32_t now = host.tickCount();
  if (playerTurn == 0) {
    // Unsigned subtraction gives the right elapsed time even when the tick counter wraps.
    player1Millis += static_cast<int32_t>(now - player1TurnStart);
    player2TurnStart = now;
    playerTurn = 1;
  } else {
    player2Millis += static_cast<int32_t>(now - player2TurnStart);
    player1TurnStart = now;
    playerTurn = 0;
  }
}

int32_t Core::PlayerMillis(int player) const {
  const uint32_t now = host.tickCount();
  if (player == 0)
    return player1Millis + (playerTurn == 0 ? static_cast<int32_t>(now - player1TurnStart) : 0);
  return player2Millis + (playerTurn == 1 ? static_cast<int32_t>(now - player2TurnStart) : 0);
}

std::string Core::WinnerText() const {
  // A tie gives its own message.
  if (player2Millis < player1Millis)
    return GetMessage("And the winner is...") + " " + GetMessage("PLAYER 2") + " !";
  if (player2Millis == player1Millis) return GetMessage("Same score for both players !");
  return GetMessage("And the winner is...") + " " + GetMessage("PLAYER 1") + " !";
}

}  // namespace tavoru
