# Reads the state file the window writes for tests and prints where to click
# next, in screen pixels (awk rather than a script language: it starts in a
# few milliseconds, and a test asks once per move).
#
#   awk -v want=WHAT -f board_moves.awk STATE
#   clicks       x y of a Clicks tile with a twin beside it
#   clicks-lone  x y of a Clicks tile without one
#   slider       x1 y1 x2 y2: a Slider tile and an empty cell beside it
#   slider-empty x y of an empty Slider cell
#   memory-pair  x1 y1 x2 y2 of two tiles of one kind
#   memory-miss  x1 y1 x2 y2 of two tiles of different kinds
# Prints nothing when there is no such move.

/^clicks / { cx = $2; cy = $3 }
/^crow / { for (i = 1; i <= length($3); i++) F[i + 1, $2] = substr($3, i, 1) + 0 }
/^slider / { sx = $2; sy = $3 }
/^srow / { for (i = 1; i <= length($3); i++) B[i, $2] = substr($3, i, 1) + 0 }
/^tile / { nt++; T[nt] = $2; TX[nt] = $3; TY[nt] = $4 }

function clicks(twin,    c, r, v, has) {
  for (c = 2; c <= 19; c++)
    for (r = 2; r <= 13; r++) {
      v = F[c, r]
      if (v == 0) continue
      has = F[c + 1, r] == v || F[c - 1, r] == v || F[c, r + 1] == v || F[c, r - 1] == v
      if (has == twin) { print cx + 32 * (c - 2), cy + 32 * (r - 2); return }
    }
}

# An empty cell beside (i, j): the nearest a tile there can slide to.
function freeNeighbour(i, j,    d, ni, nj) {
  split("1 -1 0 0", DI, " "); split("0 0 1 -1", DJ, " ")
  for (d = 1; d <= 4; d++) {
    ni = i + DI[d]; nj = j + DJ[d]
    if (ni >= 1 && ni <= 9 && nj >= 1 && nj <= 9 && B[ni, nj] == 0) { NI = ni; NJ = nj; return 1 }
  }
  return 0
}

function slider(    i, j) {
  for (i = 1; i <= 9; i++)
    for (j = 1; j <= 9; j++)
      if (B[i, j] != 0 && freeNeighbour(i, j)) {
        print sx + 32 * (i - 1), sy + 32 * (j - 1), sx + 32 * (NI - 1), sy + 32 * (NJ - 1)
        return
      }
}

function sliderEmpty(    i, j) {
  for (j = 1; j <= 9; j++)
    for (i = 1; i <= 9; i++)
      if (B[i, j] == 0) { print sx + 32 * (i - 1), sy + 32 * (j - 1); return }
}

function memory(same,    a, b, ka, kb) {
  for (a = 1; a <= nt; a++)
    for (b = a + 1; b <= nt; b++) {
      ka = int((T[a] - 1) / 4); kb = int((T[b] - 1) / 4)
      if ((ka == kb) == same) { print TX[a], TY[a], TX[b], TY[b]; return }
    }
}

END {
  if (want == "clicks") clicks(1)
  else if (want == "clicks-lone") clicks(0)
  else if (want == "slider") slider()
  else if (want == "slider-empty") sliderEmpty()
  else if (want == "memory-pair") memory(1)
  else if (want == "memory-miss") memory(0)
}
