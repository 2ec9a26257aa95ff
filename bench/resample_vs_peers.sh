#!/usr/bin/env bash
# Resampling speed beside two peers: `tavoru-cli stretch` against Pillow
# (Image.resize) and libvips (`vips resize`) on the same pictures with the
# nearest matching filter.  Only the resampling is counted, in CPU time
# (user + system, from the kernel's accounting of each child or of this
# process), so the machine's other load does not enter:
#   - tavoru: `--repeat` runs the same Stretch N times in one process; the
#     time per resample is (CPU of 11 repeats - CPU of 1) / 10, so loading,
#     writing and start-up cancel out;
#   - Pillow: Image.resize alone, in the Python process;
#   - libvips: `vips resize` on its uncompressed .v format with one worker
#     thread and no box pre-shrink (--gap 0), less a `vips copy` of the same
#     output size, which loads, writes and starts the same way.
# The three run in turn, round after round (RUNS rounds, default 7), and
# each prints the min and median of its rounds.  Ratios (of the medians)
# above 1 mean Tavoru is faster.
#
# Usage: bench/resample_vs_peers.sh [BUILD_DIR]   (default: build)
set -euo pipefail

build=${1:-build}
cli=$build/Tavoru/tavoru-cli
[ -x "$cli" ] || { echo "no $cli: build the tavoru-cli target first" >&2; exit 1; }
python=/usr/bin/python3  # Debian's, which has python3-pil
for tool in convert vips "$python"; do
  command -v "$tool" > /dev/null || { echo "missing $tool (see deps.txt)" >&2; exit 1; }
done

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
# Seeded plasma: the same pictures on every run.
convert -seed 7 -size 1024x768 plasma:fractal -type TrueColor "BMP3:$work/small.bmp"
convert -seed 8 -size 2560x1920 plasma:fractal -type TrueColor "BMP3:$work/large.bmp"
vips copy "$work/small.bmp" "$work/small.v"
vips copy "$work/large.bmp" "$work/large.v"

"$python" - "$cli" "$work" <<'PY'
import os, statistics, subprocess, sys, time
from PIL import Image

cli, work = sys.argv[1], sys.argv[2]
env = dict(os.environ, VIPS_CONCURRENCY="1", QT_QPA_PLATFORM="offscreen")
rounds = int(os.environ.get("RUNS", "7"))

def child_cpu(*args):
    """CPU seconds (user + system) of one child run."""
    proc = subprocess.Popen(args, env=env, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    _, status, usage = os.wait4(proc.pid, 0)
    if status != 0:
        sys.exit(f"failed: {' '.join(args)}")
    return usage.ru_utime + usage.ru_stime

def own_cpu(run):
    start = time.process_time()
    run()
    return time.process_time() - start

cases = [
    # name, source, width, height, Tavoru filter, Pillow filter, vips kernel
    ("Triangle 1024x768 -> 1920x1080", "small", 1920, 1080, "Triangle", Image.BILINEAR, "linear"),
    ("Mitchell 2560x1920 -> 1280x960", "large", 1280, 960, "Mitchell", Image.BICUBIC, "mitchell"),
    ("Lanczos3 1024x768 -> 1920x1080", "small", 1920, 1080, "Lanczos3", Image.LANCZOS, "lanczos3"),
]

def shown(values):
    return f"{min(values) * 1000:6.1f}/{statistics.median(values) * 1000:6.1f}"

print(f"CPU ms per resample, min/median of {rounds} alternating rounds")
print(f"{'case':32} {'Tavoru':>13} {'Pillow':>13} {'libvips':>13} {'Pillow/Tavoru':>14} {'vips/Tavoru':>12}")
for name, src, w, h, ours, pil, kernel in cases:
    bmp, v = f"{work}/{src}.bmp", f"{work}/{src}.v"
    image = Image.open(bmp).convert("RGB")
    image.load()
    sw, sh = image.size
    # The same output size for the baseline copy as for the resize.
    vips_copy_src = f"{work}/{src}_{w}x{h}.v"
    subprocess.run(["vips", "resize", v, vips_copy_src, str(w / sw), "--vscale", str(h / sh)], check=True, env=env)
    stretch = lambda n: child_cpu(cli, "stretch", bmp, f"{work}/out.bmp", "--size", f"{w}x{h}",
                                  "--filter", ours, "--repeat", str(n))
    times = {"tavoru": [], "pillow": [], "vips": []}
    for r in range(rounds + 1):  # the first round warms the caches and is dropped
        t = (stretch(11) - stretch(1)) / 10
        p = own_cpu(lambda: image.resize((w, h), pil))
        vr = child_cpu("vips", "resize", v, f"{work}/out.v", str(w / sw), "--vscale", str(h / sh),
                       "--kernel", kernel, "--gap", "0")
        vc = child_cpu("vips", "copy", vips_copy_src, f"{work}/out.v")
        if r:
            times["tavoru"].append(t)
            times["pillow"].append(p)
            times["vips"].append(max(vr - vc, 1e-6))
    med = {k: statistics.median(v) for k, v in times.items()}
    print(f"{name:32} {shown(times['tavoru']):>13} {shown(times['pillow']):>13} {shown(times['vips']):>13} "
          f"{med['pillow'] / med['tavoru']:13.2f}x {med['vips'] / med['tavoru']:11.2f}x")
print("(Pillow has no Mitchell filter: its BICUBIC, of the same support, stands in.)")
PY
