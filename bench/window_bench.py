#!/usr/bin/env python3
"""The window's costs, measured in-process on private virtual displays,
beside a bare Qt window (one label, bench/bare_window) built with the
program and run in the same rounds: its figures are the floor.

Every program runs with a sound device present: SDL's dummy driver, which
behaves here as a sound server's stream does (an open output wakes for every
buffer).  The music is off (PlayMusic=0), as the idle goals assume.

For each screen size, alternating rounds of the bare window and the program:
  - CPU time (all threads, from /proc/PID/task/*/schedstat) from exec to the
    first map of a top-level window (the X server's MapNotify, waited for
    with select()), and to a settled welcome panel (the state file says
    mode 9, then the process is quiet); the bare window settles after its
    map;
  - the first and the second deal (F2): the program's CPU time from the key
    until it is quiet again, less what it would have spent idle meanwhile;
  - idle CPU and wake-ups per second on the welcome panel and in a game left
    alone, with its clock shown and hidden (wake-ups: voluntary plus
    involuntary context switches of all threads, from
    /proc/PID/task/*/status), in a session that writes no state file, as a
    player's window does not;
  - memory after a deal: Rss and private (Private_Dirty: the pages the
    process wrote) from /proc/PID/smaps_rollup, and VmHWM; the bare
    window's beside it.
The window fills the screen (less 19 pixels of a desktop's panel).
Each figure is the min and median of RUNS rounds after one warm-up round;
the ratio column is the program's median over the bare window's, and the
goal column says met or missed.  The machine's other load shows in wall
times: read CPU times first.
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

# The goals: CPU ratios to the bare window, idle with a sound device, and
# memory after a deal (MiB) by window width.
GOAL_MAP_RATIO, GOAL_SETTLED_RATIO = 1.3, 2.0
GOAL_IDLE_CPU, GOAL_IDLE_WAKEUPS = 0.05, 2
GOAL_MEMORY = {800: (45, 12), 1920: (55, 20)}  # Rss, private
SIZES = os.environ.get("SIZES", "800x595 1920x1080").split()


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
    """Rss, private and VmHWM in MiB."""
    fields = {}
    with open(f"/proc/{pid}/smaps_rollup") as f:
        for line in f:
            key, _, value = line.partition(":")
            if value.strip().endswith("kB"):
                fields[key] = int(value.split()[0]) / 1024
    with open(f"/proc/{pid}/status") as f:
        for line in f:
            key, _, value = line.partition(":")
            if key == "VmHWM":
                fields[key] = int(value.split()[0]) / 1024
    # Private_Clean is left out: it counts the pages of libraries that no
    # other process happens to map at the moment, which says more about the
    # machine than about the program.
    return {"Rss": fields.get("Rss", 0), "private": fields.get("Private_Dirty", 0),
            "VmHWM": fields.get("VmHWM", 0)}


def program_env(display):
    env = dict(os.environ, DISPLAY=display.name, SDL_AUDIODRIVER="dummy")
    env.pop("QT_QPA_PLATFORM", None)
    return env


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
        self.server = subprocess.Popen(["Xvfb", "-displayfd", str(w), "-screen", "0", f"{size}x24", "-nolisten", "tcp", "-noreset"],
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
                    f"WPos={display.width}\nHPos={display.height - 19}\nPlayMusic=0\n")
        env = program_env(display)
        if state:
            env["TAVORU_STATE_FILE"] = self.state
        else:
            env.pop("TAVORU_STATE_FILE", None)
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
    """CPU ms at the first map and at the settled welcome panel."""
    display.drain()
    start = time.perf_counter()
    proc = tavoru.launch(display)
    window = display.wait_map(start + 30)
    cpu_map = cpu_ns(proc.pid) if window else None
    welcome = tavoru.wait_state("mode", "9")
    settled = settle_cpu(proc.pid, 0) if welcome else None
    return proc, cpu_map and cpu_map / 1e6, settled and settled / 1e6


def bare_launch(bare, display):
    """The bare window: CPU ms at its map and once settled, and its memory."""
    display.drain()
    start = time.perf_counter()
    proc = subprocess.Popen([bare, "--size", f"{display.width}x{display.height - 19}"], env=program_env(display),
                            stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    window = display.wait_map(start + 30)
    cpu_map = cpu_ns(proc.pid) if window else None
    settled = settle_cpu(proc.pid, 0) if window else None
    mem = memory(proc.pid)
    stop(proc)
    return cpu_map and cpu_map / 1e6, settled and settled / 1e6, mem


def stats(values):
    values = [v for v in values if v is not None]
    if not values:
        return "   n/a"
    return f"{min(values):7.1f} / {statistics.median(values):7.1f}"


def measure(program_dir, bare, size):
    display = Display(size)
    tavoru = Tavoru(program_dir)
    rows = {k: [] for k in ("map", "settled", "bare_map", "bare_settled", "deal1", "deal2")}
    bare_mem = None
    try:
        for run in range(RUNS + 1):
            b_map, b_settled, bare_mem = bare_launch(bare, display)
            proc, t_map, t_settled = tavoru_launch(tavoru, display)
            time.sleep(0.5)
            idle_rate = idle(proc.pid, 1.0)[0] / 100 * 1e9
            d1 = deal(tavoru, display, proc.pid, idle_rate)
            d2 = deal(tavoru, display, proc.pid, idle_rate)
            stop(proc)
            if run == 0:
                continue  # the warm-up round
            for k, v in (("map", t_map), ("settled", t_settled), ("bare_map", b_map), ("bare_settled", b_settled),
                         ("deal1", d1), ("deal2", d2)):
                rows[k].append(v)

        # One long session for idle and memory, without the tests' state file.
        proc = quiet_session(tavoru, display)
        idle_welcome = idle(proc.pid, IDLE_SECONDS)
        blind_deal(display, proc.pid)
        time.sleep(3.0)  # the status line's start message scrolls in for about 1.5 s
        # The sound output may linger a few seconds after the deal's effects.
        settle_cpu(proc.pid, 0)
        time.sleep(4.0)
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

    width = int(size.split("x")[0])

    def median(k):
        values = [v for v in rows[k] if v is not None]
        return statistics.median(values) if values else None

    def ratio_row(name, k, goal):
        t, b = median(k), median("bare_" + k)
        if t is None or b is None or b <= 0:
            verdict, ratio = "n/a", "n/a"
        else:
            r = t / b
            ratio = f"{r:5.2f}x"
            verdict = f"met (<= {goal}x)" if r <= goal else f"missed by {r - goal:.2f}x ({t - goal * b:.1f} ms)"
        print(f"{name:44} {stats(rows[k]):>17} {stats(rows['bare_' + k]):>17} {ratio:>7}   {verdict}")

    print(f"-- screen {size}, window {width}x{int(size.split('x')[1]) - 19} "
          f"(min / median of {RUNS} rounds; sound device: SDL dummy driver; music off)")
    print(f"{'measure':44} {'Tavoru':>17} {'bare Qt window':>17} {'ratio':>7}   goal")
    ratio_row("CPU ms from exec to the first map", "map", GOAL_MAP_RATIO)
    ratio_row("CPU ms to a settled welcome panel", "settled", GOAL_SETTLED_RATIO)
    d1, d2 = median("deal1"), median("deal2")
    print(f"{'first deal, CPU ms':44} {stats(rows['deal1']):>17} {'':>17} {'':>7}   "
          + ("n/a" if d1 is None or d2 is None else
             "met (as the second)" if d1 <= max(40.0, d2 * 1.25) else f"{d1 - d2:.1f} ms more than the second"))
    print(f"{'second deal, CPU ms':44} {stats(rows['deal2']):>17}")
    fmt = lambda i: f"{i[0]:5.2f} % {i[1]:6.1f}/s"
    for name, value in (("idle, welcome panel: CPU, wake-ups", idle_welcome),
                        ("idle, a game left alone: CPU, wake-ups", idle_game),
                        ("idle, the same with the clock hidden", idle_no_clock)):
        ok = value[0] <= GOAL_IDLE_CPU and value[1] <= GOAL_IDLE_WAKEUPS
        print(f"{name:44} {fmt(value):>17} {'':>17} {'':>7}   "
              + ("met" if ok else f"missed: {max(0, value[0] - GOAL_IDLE_CPU):.2f} % and "
                                   f"{max(0, value[1] - GOAL_IDLE_WAKEUPS):.1f}/s over")
              + f" (<= {GOAL_IDLE_CPU} %, <= {GOAL_IDLE_WAKEUPS}/s)")
    goals = GOAL_MEMORY.get(width)
    for i, k in enumerate(("Rss", "private", "VmHWM")):
        goal = ""
        if goals and i < 2:
            goal = f"met (<= {goals[i]} MiB)" if mem[k] <= goals[i] else f"missed by {mem[k] - goals[i]:.1f} MiB"
        r = f"{mem[k] / bare_mem[k]:5.2f}x" if bare_mem and bare_mem[k] > 0 else ""
        print(f"{'memory after a deal, ' + k + ' MiB':44} {mem[k]:17.1f} "
              f"{bare_mem[k] if bare_mem else 0:17.1f} {r:>7}   {goal}")


def main():
    program_dir = os.path.abspath(sys.argv[1] if len(sys.argv) > 1 else "build/Tavoru")
    if not os.access(os.path.join(program_dir, "tavoru"), os.X_OK):
        sys.exit(f"no window program in {program_dir}")
    # The bare window is built with the benchmarks, beside the program's folder.
    bare = os.path.abspath(sys.argv[2] if len(sys.argv) > 2 else
                           os.path.join(os.path.dirname(program_dir), "bench", "bare_qt_window"))
    if not os.access(bare, os.X_OK):
        sys.exit(f"no bare Qt window at {bare} (build the target bench_bare_window)")
    for size in SIZES:
        measure(program_dir, bare, size)


if __name__ == "__main__":
    main()
