#!/bin/sh
# tarnikasm against as31 on the same generated program, both writing a listing: the two HEX
# files are checked to hold the same bytes before any figure is printed. Runs alternate
# between the two assemblers; the figures are medians (of 51 runs for a 10-line program, 9 for
# 100,000 lines, 5 for 1,000,000), with the peak memory of each, and at the end how tarnikasm's
# time grows from 100,000 to 1,000,000 lines.
#   bench/compare_as31.sh [LINES...]     default: 10 100000 1000000
set -e
here="$(cd "$(dirname "$0")" && pwd)"
tarnikasm="${TARNIKASM:-$here/../build/bin/tarnikasm}"
command -v as31 >/dev/null || { echo "as31 is not installed (apt-get install as31)"; exit 2; }
[ -x "$tarnikasm" ] || { echo "build tarnikasm first (cmake --build --preset default)"; exit 2; }
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT

python3 - "$here" "$tarnikasm" "$work" ${@:-10 100000 1000000} <<'PY'
import os, statistics, subprocess, sys, time

here, tarnikasm, work = sys.argv[1:4]
sizes = [int(n) for n in sys.argv[4:]]

def image(path):
    """The bytes an Intel HEX file gives, by address."""
    data = {}
    for line in open(path):
        line = line.strip()
        if line.startswith(":") and line[7:9] == "00":
            count, address = int(line[1:3], 16), int(line[3:7], 16)
            for i in range(count):
                data[address + i] = int(line[9 + 2 * i:11 + 2 * i], 16)
    return data

def run(command):
    """Wall seconds and CPU seconds of one whole process."""
    start = time.perf_counter()
    process = subprocess.Popen(command, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    _, status, usage = os.wait4(process.pid, 0)
    wall = time.perf_counter() - start
    if status != 0:
        sys.exit("%s failed" % " ".join(command))
    return wall, usage.ru_utime + usage.ru_stime

def peak(command):
    """Peak memory in KB, measured by time(1): a child of this process starts as a copy of it."""
    out = subprocess.run(["/usr/bin/time", "-f", "%M"] + command, stdout=subprocess.DEVNULL,
                         stderr=subprocess.PIPE, text=True).stderr
    return int(out.strip().splitlines()[-1])

print("%9s  %10s %10s %9s  %10s %10s %9s  %7s %7s" % (
    "lines", "ours wall", "ours CPU", "ours KB", "as31 wall", "as31 CPU", "as31 KB",
    "wall x", "CPU x"))
ours_wall = {}
for lines in sizes:
    ours_src = os.path.join(work, "p%d.asm" % lines)
    theirs_src = os.path.join(work, "q%d.asm" % lines)
    subprocess.run([sys.executable, os.path.join(here, "gen_source.py"), str(lines), ours_src,
                    theirs_src], check=True)
    ours = [tarnikasm, ours_src]
    theirs = ["as31", "-l", theirs_src]
    run(ours)
    run(theirs)
    a, b = image(ours_src[:-4] + ".hex"), image(theirs_src[:-4] + ".hex")
    if a != b:
        sys.exit("%d lines: the two HEX files differ" % lines)
    runs = 51 if lines < 1000 else 9 if lines < 500000 else 5
    samples = {"ours": [], "theirs": []}
    for _ in range(runs):
        samples["ours"].append(run(ours))
        samples["theirs"].append(run(theirs))
    med = {k: [statistics.median(s[i] for s in v) for i in range(2)]
           for k, v in samples.items()}
    med["ours"].append(peak(ours))
    med["theirs"].append(peak(theirs))
    o, t = med["ours"], med["theirs"]
    ours_wall[lines] = o[0]
    print("%9d  %9.2fms %9.2fms %9d  %9.2fms %9.2fms %9d  %6.1fx %6.1fx   (%d bytes the same)" % (
        lines, o[0] * 1e3, o[1] * 1e3, o[2], t[0] * 1e3, t[1] * 1e3, t[2], t[0] / o[0],
        t[1] / max(o[1], 1e-9), len(a)))
if 100000 in ours_wall and 1000000 in ours_wall:
    print("tarnikasm: time(1,000,000 lines) / time(100,000 lines) = %.1f" %
          (ours_wall[1000000] / ours_wall[100000]))
PY
