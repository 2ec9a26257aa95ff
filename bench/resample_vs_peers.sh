#!/usr/bin/env bash
# Resampling speed beside two peers: `tavoru-cli stretch` against Pillow
# (Image.resize) and libvips (`vips resize`) on the same pictures with the
# nearest matching filter.  Only the resampling is timed:
#   - tavoru: `--repeat` runs the same Stretch N times in one process; the
#     time per resample is (time of 11 repeats - time of 1) / 10, so loading,
#     writing and start-up cancel out;
#   - Pillow: Image.resize alone, in the Python process;
#   - libvips: `vips resize` on its uncompressed .v format with one worker
#     thread and no box pre-shrink (--gap 0), timed by vips itself
#     (--vips-progress reports the evaluation, which includes writing the
#     .v output: a memory copy).
# Each time is the best of several runs.  Ratios above 1 mean Tavoru is faster.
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
import os, re, subprocess, sys, time
from PIL import Image

cli, work = sys.argv[1], sys.argv[2]
env = dict(os.environ, VIPS_CONCURRENCY="1", QT_QPA_PLATFORM="offscreen")

def best(run, times=5):
    result = float("inf")
    for _ in range(times):
        start = time.perf_counter()
        run()
        result = min(result, time.perf_counter() - start)
    return result

def command(*args):
    return lambda: subprocess.run(args, check=True, env=env, stdout=subprocess.DEVNULL)

cases = [
    # name, source, width, height, Tavoru filter, Pillow filter, vips kernel
    ("Triangle 1024x768 -> 1920x1080", "small", 1920, 1080, "Triangle", Image.BILINEAR, "linear"),
    ("Mitchell 2560x1920 -> 1280x960", "large", 1280, 960, "Mitchell", Image.BICUBIC, "mitchell"),
    ("Lanczos3 1024x768 -> 1920x1080", "small", 1920, 1080, "Lanczos3", Image.LANCZOS, "lanczos3"),
]

print(f"{'case':34} {'Tavoru':>9} {'Pillow':>9} {'libvips':>9} {'Pillow/Tavoru':>14} {'vips/Tavoru':>12}")
for name, src, w, h, ours, pil, kernel in cases:
    bmp, v = f"{work}/{src}.bmp", f"{work}/{src}.v"
    stretch = lambda n: command(cli, "stretch", bmp, f"{work}/out.bmp", "--size", f"{w}x{h}",
                                "--filter", ours, "--repeat", str(n))
    tavoru = (best(stretch(11), 3) - best(stretch(1), 3)) / 10

    image = Image.open(bmp).convert("RGB")
    image.load()
    pillow = best(lambda: image.resize((w, h), pil))

    sw, sh = image.size
    vips = float("inf")
    for _ in range(5):
        run = subprocess.run(["vips", "resize", v, f"{work}/out.v", str(w / sw), "--vscale", str(h / sh),
                              "--kernel", kernel, "--gap", "0", "--vips-progress"],
                             check=True, env=env, capture_output=True, text=True)
        vips = min(vips, float(re.findall(r"done in ([0-9.]+)s", run.stdout + run.stderr)[-1]))

    print(f"{name:34} {tavoru * 1000:7.1f}ms {pillow * 1000:7.1f}ms {vips * 1000:7.1f}ms "
          f"{pillow / tavoru:13.2f}x {vips / tavoru:11.2f}x")
print("(Pillow has no Mitchell filter: its BICUBIC, of the same support, stands in.)")
PY
