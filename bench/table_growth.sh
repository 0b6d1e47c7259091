#!/bin/sh
# How the name tables scale: assembles N and 4N macro definitions, and N and 4N EQU lines,
# and prints the median wall time of each and the ratio time(4N) / time(N). Tables that grow
# keep the ratio near 4; a fixed table makes it grow with N (the goal is at most 5).
#   bench/table_growth.sh [MACROS [SYMBOLS]]     default: 20000 100000
set -e
here="$(cd "$(dirname "$0")" && pwd)"
tarnikasm="${TARNIKASM:-$here/../build/bin/tarnikasm}"
[ -x "$tarnikasm" ] || { echo "build tarnikasm first (cmake --build --preset default)"; exit 2; }
macros="${1:-20000}"
symbols="${2:-100000}"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT

python3 - "$tarnikasm" "$work" "$macros" "$symbols" <<'PY'
import statistics, subprocess, sys, time
tarnikasm, work, macros, symbols = sys.argv[1], sys.argv[2], int(sys.argv[3]), int(sys.argv[4])

def macro_source(n):
    return "".join("M%d MACRO\n        NOP\n        ENDM\n" % i for i in range(n)) + \
        "        M%d\n" % (n - 1)

def symbol_source(n):
    return "".join("S%d EQU %d\n" % (i, i & 0xFFFF) for i in range(n)) + \
        "        MOV DPTR,#S%d\n" % (n - 1)

def median_time(path, runs=5):
    times = []
    for _ in range(runs):
        t = time.perf_counter()
        status = subprocess.run([tarnikasm, path], stdout=subprocess.DEVNULL).returncode
        times.append(time.perf_counter() - t)
        if status != 0:
            sys.exit("%s did not assemble cleanly" % path)
    return statistics.median(times)

print("%-8s %9s %9s %9s %9s %7s" % ("table", "N", "time s", "4N", "time s", "ratio"))
for name, make, n in (("macros", macro_source, macros), ("symbols", symbol_source, symbols)):
    timings = []
    for count in (n, 4 * n):
        path = "%s/%s%d.asm" % (work, name, count)
        with open(path, "w") as f:
            f.write(make(count))
        timings.append(median_time(path))
    print("%-8s %9d %9.3f %9d %9.3f %6.1fx" % (name, n, timings[0], 4 * n, timings[1],
                                               timings[1] / timings[0]))
PY
