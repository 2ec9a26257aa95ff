#!/usr/bin/env python3
"""CPU time of short `tavoru-cli` calls, each a whole process from exec to
exit (user + system, from wait4), beside /bin/true (the floor of any
process) and a Python interpreter that loads Pillow and does nothing (the
cost of starting a picture tool).  The calls run in turn, round after round;
min and median of RUNS rounds (default 15) after one warm-up round.  Goals:
`deal` within 2x /bin/true, and --help (which needs no picture library)
within 1.2x `deal`.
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
    "/bin/true (floor)": ["/bin/true"],
    "tavoru-cli --help": [cli, "--help"],
    "tavoru-cli render --help": [cli, "render", "--help"],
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
print(f"CPU ms of a whole call, min/median of {rounds} alternating rounds; ratio of the medians")
GOAL_MS = 8  # deal, moves, play and solve: no picture library on their way
med = {name: statistics.median(values) for name, values in times.items()}
floor, deal = med["/bin/true (floor)"], med["tavoru-cli deal (one deal)"]
for name, values in times.items():
    goal = ""
    words = name.split()
    if words[1:2] and words[1] in ("deal", "moves", "play", "solve"):
        goal = f"goal met (<= {GOAL_MS} ms)" if med[name] <= GOAL_MS else f"goal missed by {med[name] - GOAL_MS:.1f} ms"
    if words[1:2] == ["deal"]:
        ratio = med[name] / floor
        goal += f"; {ratio:.2f}x /bin/true: " + ("met (<= 2x)" if ratio <= 2 else "missed (> 2x)")
    if "--help" in words:
        ratio = med[name] / deal
        goal = f"{ratio:.2f}x deal: " + ("met (<= 1.2x)" if ratio <= 1.2 else "missed (> 1.2x)")
    print(f"{name:40} {min(values):6.1f} / {med[name]:6.1f}   {goal}")
