#!/usr/bin/env python3
"""The window's costs, measured in-process on private virtual displays.

For each screen size:
  - launch to first window (the X server's MapNotify, waited for with
    select(), no polling process) and to the welcome panel (the state file,
    read from this process every millisecond); the CPU time the program had
    used by then, from /proc/PID/task/*/schedstat;
  - the first and the second deal (F2): the program's CPU time from the key
    until it is quiet again, less what it would have spent idle meanwhile;
  - idle CPU and wake-ups per second on the welcome panel and in a game left
    alone, with its clock shown and hidden (the goal sets the clock's
    once-a-second update aside) (wake-ups: voluntary plus involuntary
    context switches of all threads, from /proc/PID/task/*/status), in a
    session that writes no
    state file, as a player's window does not: the tests' state file is
    rewritten with the game clock's every second;
  - memory after a deal: VmRSS, RssAnon and VmHWM from /proc/PID/status.
The window fills the screen (less 19 pixels of a desktop's panel).
No other desktop game is launched here: the peer column quotes the figures
measured once for a peer desktop game on this machine (PEER_QUOTED below),
and the goal column says whether each goal is met.
Each launch figure is the min and median of RUNS runs after one warm-up run,
so that the program starts from a warm file cache.  The machine's
other load shows in wall times: read CPU times first.
"""
import ctypes
import os
import select
import shutil
import signal
import statistics
import subprocess
import sys
import tempfile
import time

RUNS = int(os.environ.get("RUNS", "5"))
IDLE_SECONDS = float(os.environ.get("IDLE_SECONDS", "5"))

# A peer desktop game, measured once on this machine the same way (CPU time,
# alternating warm runs, min / median); quoted, never run from here.
PEER_QUOTED = {
    "window": "844 / 972",
    "idle": "0.00 %    0.0/s",
    "VmRSS": "40.0",
    "RssAnon": "9.5",
}
# The goals: ms median, % of a core and wake-ups/s, MiB at 1920 wide.
GOAL_WINDOW_MS, GOAL_WELCOME_MS = 150, 220
GOAL_IDLE_CPU, GOAL_IDLE_WAKEUPS = 0.1, 5
GOAL_RSS_MIB, GOAL_PRIVATE_MIB = 60, 30
SIZES = os.environ.get("SIZES", "800x576 1920x1080").split()


# ---- the process, seen from /proc -------------------------------------------------

def cpu_ns(pid):
    """CPU time of every thread of pid so far, in nanoseconds."""
    total = 0
    try:
        for t in os.listdir(f"/proc/{pid}/task"):
            try:
                with open(f"/proc/{pid}/task/{t}/schedstat") as f:
                    total += int(f.read().split()[0])
            except (OSError, ValueError):
                pass  # a thread that just ended
    except OSError:
        pass
    return total


def switches(pid):
    """Context switches of every thread so far: each is a wake-up or a preemption."""
    total = 0
    for t in os.listdir(f"/proc/{pid}/task"):
        try:
            with open(f"/proc/{pid}/task/{t}/status") as f:
                for line in f:
                    if line.startswith(("voluntary_ctxt_switches", "nonvoluntary_ctxt_switches")):
                        total += int(line.split()[1])
        except OSError:
            pass
    return total


def memory(pid):
    out = {}
    with open(f"/proc/{pid}/status") as f:
        for line in f:
            key, _, value = line.partition(":")
            if key in ("VmRSS", "RssAnon", "VmHWM"):
                out[key] = int(value.split()[0]) / 1024  # MiB
    return out


def idle(pid, seconds):
    c0, s0, t0 = cpu_ns(pid), switches(pid), time.monotonic()
    time.sleep(seconds)
    c1, s1, t1 = cpu_ns(pid), switches(pid), time.monotonic()
    return 100 * (c1 - c0) / 1e9 / (t1 - t0), (s1 - s0) / (t1 - t0)


# ---- the display ---------------------------------------------------------------------

class Display:
    """A private Xvfb and an Xlib connection that hears every top-level map."""

    MAP_NOTIFY, SUBSTRUCTURE_NOTIFY = 19, 1 << 19

    def __init__(self, size):
        self.width, self.height = (int(v) for v in size.split("x"))
        r, w = os.pipe()
        self.server = subprocess.Popen(["Xvfb", "-displayfd", str(w), "-screen", "0", f"{size}x24", "-nolisten", "tcp"],
                                       pass_fds=(w,), stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        os.close(w)
        number = b""
        while not number.endswith(b"\n"):
            chunk = os.read(r, 16)
            if not chunk:
                raise RuntimeError("Xvfb did not start")
            number += chunk
        os.close(r)
        self.name = ":" + number.decode().strip()
        x = ctypes.CDLL("libX11.so.6")
        x.XOpenDisplay.restype = ctypes.c_void_p
        x.XOpenDisplay.argtypes = [ctypes.c_char_p]
        x.XDefaultRootWindow.restype = ctypes.c_ulong
        x.XDefaultRootWindow.argtypes = [ctypes.c_void_p]
        x.XSelectInput.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.c_long]
        for f in (x.XFlush, x.XPending, x.XConnectionNumber, x.XNextEvent, x.XCloseDisplay):
            f.argtypes = [ctypes.c_void_p] + ([ctypes.c_char_p] if f is x.XNextEvent else [])
        self.x = x
        self.dpy = x.XOpenDisplay(self.name.encode())
        x.XSelectInput(self.dpy, x.XDefaultRootWindow(self.dpy), self.SUBSTRUCTURE_NOTIFY)
        x.XFlush(self.dpy)
        self.fd = x.XConnectionNumber(self.dpy)
        self.event = ctypes.create_string_buffer(192)

    def drain(self):
        while self.x.XPending(self.dpy):
            self.x.XNextEvent(self.dpy, self.event)

    def wait_map(self, deadline):
        """The moment a top-level window was mapped, or None."""
        while True:
            while self.x.XPending(self.dpy):
                self.x.XNextEvent(self.dpy, self.event)
                if int.from_bytes(self.event.raw[:4], "little") == self.MAP_NOTIFY:
                    self.mapped = int.from_bytes(self.event.raw[40:48], "little")  # XMapEvent.window
                    return time.perf_counter()
            left = deadline - time.perf_counter()
            if left <= 0:
                return None
            select.select([self.fd], [], [], left)

    def close(self):
        self.x.XCloseDisplay(self.dpy)
        self.server.terminate()
        self.server.wait()


# ---- the programs --------------------------------------------------------------------

class Tavoru:
    def __init__(self, program_dir):
        self.work = tempfile.mkdtemp(prefix="tavoru_bench.")
        shutil.copy(os.path.join(program_dir, "tavoru"), self.work)
        for d in os.listdir(program_dir):
            if os.path.isdir(os.path.join(program_dir, d)) and d != "Savegame":
                os.symlink(os.path.join(program_dir, d), os.path.join(self.work, d))
        os.mkdir(os.path.join(self.work, "Savegame"))
        self.state = os.path.join(self.work, "state")

    def launch(self, display, state=True):
        for f in ("state", "Tavoru.ini"):
            if os.path.exists(os.path.join(self.work, f)):
                os.remove(os.path.join(self.work, f))
        with open(os.path.join(self.work, "Tavoru.ini"), "w") as f:
            f.write("[Tavoru]\nCurrentVersion=Tavoru 9.42\nLanguage=english\n")
            # The whole screen, as a maximised window under a desktop's panel
            # would have it (no window manager runs here to maximise it).
            f.write(f"PreviousRes={display.width}\nMaximize=0\nXPos=0\nYPos=0\n"
                    f"WPos={display.width}\nHPos={display.height - 19}\n")
        env = dict(os.environ, DISPLAY=display.name)
        if state:
            env["TAVORU_STATE_FILE"] = self.state
        else:
            env.pop("TAVORU_STATE_FILE", None)
        env.pop("QT_QPA_PLATFORM", None)
        return subprocess.Popen([os.path.join(self.work, "tavoru")], env=env, cwd=self.work,
                                stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)

    def read_state(self):
        try:
            with open(self.state) as f:
                return dict(line.rstrip("\n").partition(" ")[::2] for line in f)
        except OSError:
            return {}

    def wait_state(self, key, value, seconds=20, differs_from=None):
        deadline = time.perf_counter() + seconds
        while time.perf_counter() < deadline:
            s = self.read_state()
            if s.get(key) == value and (differs_from is None or s != differs_from):
                return time.perf_counter()
            time.sleep(0.001)
        return None

    def close(self):
        shutil.rmtree(self.work, ignore_errors=True)


def stop(proc):
    proc.send_signal(signal.SIGTERM)
    try:
        proc.wait(5)
    except subprocess.TimeoutExpired:
        proc.kill()
        proc.wait()


def key(display, name):
    # Without a window manager nothing gives the window the focus: xdotool does.
    subprocess.run(["xdotool", "windowfocus", "--sync", str(display.mapped), "key", name],
                   env=dict(os.environ, DISPLAY=display.name), check=False, stderr=subprocess.DEVNULL)


def settle_cpu(pid, quiet_rate_ns):
    """Waits until pid spends no more than it does idle; returns its CPU time then."""
    last = cpu_ns(pid)
    quiet = 0
    while quiet < 3:
        time.sleep(0.1)
        now = cpu_ns(pid)
        quiet = quiet + 1 if now - last <= max(quiet_rate_ns * 0.1 * 2, 2e6) else 0
        last = now
    return last


def deal(tavoru, display, pid, idle_rate_ns):
    """CPU time of one F2 deal, less the idle cost over the same span (ms)."""
    before = tavoru.read_state()
    t0, c0 = time.monotonic(), cpu_ns(pid)
    key(display, "F2")
    if tavoru.wait_state("mode", "1", 10, differs_from=before) is None:
        return None
    c1 = settle_cpu(pid, idle_rate_ns)
    span = time.monotonic() - t0 - 0.3  # the quiet spell the settle waited out
    return max(0.0, (c1 - c0 - idle_rate_ns * span) / 1e6)


def quiet_session(tavoru, display):
    """A window without the state file: launched, then left to settle on the welcome panel."""
    display.drain()
    proc = tavoru.launch(display, state=False)
    if display.wait_map(time.perf_counter() + 30) is None:
        return proc
    time.sleep(1.0)
    settle_cpu(proc.pid, 0)
    return proc


def blind_deal(display, pid):
    """F2 without the state file to confirm it: the window is left to go quiet again."""
    key(display, "F2")
    time.sleep(0.3)
    settle_cpu(pid, 0)


def tavoru_launch(tavoru, display):
    display.drain()
    start = time.perf_counter()
    proc = tavoru.launch(display)
    window = display.wait_map(start + 30)
    welcome = tavoru.wait_state("mode", "9")
    cpu = cpu_ns(proc.pid)
    return proc, (window - start) * 1000 if window else None, (welcome - start) * 1000 if welcome else None, cpu / 1e6


def stats(values):
    values = [v for v in values if v is not None]
    if not values:
        return "   n/a"
    return f"{min(values):7.1f} / {statistics.median(values):7.1f}"


def measure(program_dir, size):
    display = Display(size)
    tavoru = Tavoru(program_dir)
    rows = {k: [] for k in ("window", "welcome", "cpu_welcome", "deal1", "deal2")}
    try:
        for run in range(RUNS + 1):
            proc, window, welcome, cpu = tavoru_launch(tavoru, display)
            time.sleep(0.5)
            idle_rate = idle(proc.pid, 1.0)[0] / 100 * 1e9
            d1 = deal(tavoru, display, proc.pid, idle_rate)
            d2 = deal(tavoru, display, proc.pid, idle_rate)
            stop(proc)
            if run == 0:
                continue  # the warm-up run
            for k, v in (("window", window), ("welcome", welcome), ("cpu_welcome", cpu), ("deal1", d1), ("deal2", d2)):
                rows[k].append(v)

        # One long session for idle and memory, without the tests' state file.
        proc = quiet_session(tavoru, display)
        idle_welcome = idle(proc.pid, IDLE_SECONDS)
        blind_deal(display, proc.pid)
        time.sleep(3.0)  # the status line's start message scrolls in for about 1.5 s
        idle_game = idle(proc.pid, IDLE_SECONDS)
        mem = memory(proc.pid)
        # The same game with its clock hidden (Ctrl+I): what the window costs
        # apart from the clock's once-a-second update.
        key(display, "ctrl+i")
        time.sleep(2.0)
        settle_cpu(proc.pid, 0)
        idle_no_clock = idle(proc.pid, IDLE_SECONDS)
        stop(proc)
    finally:
        tavoru.close()
        display.close()

    wide = int(size.split("x")[0]) >= 1920

    def median(k):
        values = [v for v in rows[k] if v is not None]
        return statistics.median(values) if values else None

    def verdict(value, goal, unit=""):
        if value is None:
            return "n/a"
        return f"met (<= {goal}{unit})" if value <= goal else f"missed by {value - goal:.1f}{unit}"

    print(f"-- screen {size} (min / median of {RUNS} runs; wall times share the machine with its other load)")
    print(f"{'measure':44} {'Tavoru':>17} {'peer (quoted)':>17}   goal")
    print(f"{'launch to first window, wall ms':44} {stats(rows['window']):>17} {PEER_QUOTED['window']:>17}   "
          f"{verdict(median('window'), GOAL_WINDOW_MS, ' ms')}")
    print(f"{'launch to welcome panel, wall ms':44} {stats(rows['welcome']):>17} {'':>17}   "
          f"{verdict(median('welcome'), GOAL_WELCOME_MS, ' ms')}")
    print(f"{'CPU ms used by then':44} {stats(rows['cpu_welcome']):>17}")
    d1, d2 = median("deal1"), median("deal2")
    print(f"{'first deal, CPU ms':44} {stats(rows['deal1']):>17} {'':>17}   "
          + ("n/a" if d1 is None or d2 is None else
             "met (as the second)" if d1 <= max(40.0, d2 * 1.25) else f"{d1 - d2:.1f} ms more than the second"))
    print(f"{'second deal, CPU ms':44} {stats(rows['deal2']):>17}")
    fmt = lambda i: f"{i[0]:5.2f} % {i[1]:6.1f}/s"
    for name, value in (("idle, welcome panel: CPU, wake-ups", idle_welcome),
                        ("idle, a game left alone: CPU, wake-ups", idle_game),
                        ("idle, the same with the clock hidden", idle_no_clock)):
        ok = value[0] <= GOAL_IDLE_CPU and value[1] <= GOAL_IDLE_WAKEUPS
        print(f"{name:44} {fmt(value):>17} {PEER_QUOTED['idle']:>17}   "
              + ("met" if ok else f"missed: {max(0, value[0] - GOAL_IDLE_CPU):.2f} % and "
                                   f"{max(0, value[1] - GOAL_IDLE_WAKEUPS):.1f}/s over")
              + f" (<= {GOAL_IDLE_CPU} %, <= {GOAL_IDLE_WAKEUPS}/s)")
    goals = {"VmRSS": GOAL_RSS_MIB, "RssAnon": GOAL_PRIVATE_MIB}
    for k in ("VmRSS", "RssAnon", "VmHWM"):
        goal = verdict(mem[k], goals[k], " MiB") if wide and k in goals else ""
        print(f"{'memory after a deal, ' + k + ' MiB':44} {mem[k]:17.1f} {PEER_QUOTED.get(k, '') if wide else '':>17}   {goal}")


def main():
    program_dir = os.path.abspath(sys.argv[1] if len(sys.argv) > 1 else "build/Tavoru")
    if not os.access(os.path.join(program_dir, "tavoru"), os.X_OK):
        sys.exit(f"no window program in {program_dir}")
    for size in SIZES:
        measure(program_dir, size)


if __name__ == "__main__":
    main()
