#!/usr/bin/env python3
"""CPU time of short `tavoru-cli` calls, each a whole process from exec to
exit (user + system, from wait4), beside a Python interpreter that loads
Pillow and does nothing: the cost of starting a picture tool.  The calls run
in turn, round after round; min and median of RUNS rounds (default 15) after
one warm-up round.
"""
import os
import statistics
import subprocess
import sys

program_dir = os.path.abspath(sys.argv[1] if len(sys.argv) > 1 else "build/Tavoru")
rounds = int(os.environ.get("RUNS", "15"))
cli = os.path.join(program_dir, "tavoru-cli")
layout = os.path.join(program_dir, "Layouts", "Traditional.lay")
env = dict(os.environ, QT_QPA_PLATFORM="offscreen")

calls = {
    "tavoru-cli --help": [cli, "--help"],
    "tavoru-cli deal (one deal)": [cli, "deal", layout, "--seed", "1"],
    "tavoru-cli moves (one deal)": [cli, "moves", layout, "--seed", "1"],
    "tavoru-cli play (no moves)": [cli, "play", "rivers", "--time", "00:00:00.000"],
    "tavoru-cli solve (one node)": [cli, "solve", layout, "--seed", "1", "--limit", "1"],
    "python3 -c 'import PIL.Image' (peer)": ["/usr/bin/python3", "-c", "import PIL.Image"],
}


def cpu_ms(args):
    proc = subprocess.Popen(args, env=env, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL,
                            stdin=subprocess.DEVNULL)
    _, _, usage = os.wait4(proc.pid, 0)
    return (usage.ru_utime + usage.ru_stime) * 1000


times = {name: [] for name in calls}
for r in range(rounds + 1):
    for name, args in calls.items():
        t = cpu_ms(args)
        if r:
            times[name].append(t)
print(f"CPU ms of a whole call, min/median of {rounds} alternating rounds")
GOAL_MS = 8  # deal, moves, play and solve: no picture library on their way
for name, values in times.items():
    goal = ""
    if name.split()[1:2] and name.split()[1] in ("deal", "moves", "play", "solve"):
        med = statistics.median(values)
        goal = f"goal met (<= {GOAL_MS} ms)" if med <= GOAL_MS else f"goal missed by {med - GOAL_MS:.1f} ms"
    print(f"{name:40} {min(values):6.1f} / {statistics.median(values):6.1f}   {goal}")
