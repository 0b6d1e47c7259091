#!/bin/sh
# The 8051 core against ucsim's s51 on the same program, whole processes for both: the
# instruction mix of bench/core51_mix.asm, once as it is and once with timers 0 and 1 running
# and their interrupts taken. Runs alternate between the two; the figures are medians of
# RUNS runs (7 unless set). Before any figure, both runs are checked to have done the same
# work: the same results in RAM (30H to 32H) and the same instructions. With timers the
# interrupt counts (33H to 35H) are not compared and the instructions only to within 0.1%:
# the two simulators do not spend quite the same cycles on taking an interrupt, so they take
# a few interrupts more or fewer.
# Then the core's own rate inside the process, and with --paced, ten seconds paced to real
# time.   bench/compare_s51.sh [--paced]
set -e
here="$(cd "$(dirname "$0")" && pwd)"
bin="${BIN:-$here/../build/bin}"
command -v s51 >/dev/null || { echo "s51 is not installed (apt-get install sdcc-ucsim)"; exit 2; }
[ -x "$bin/core51_bench" ] || { echo "build first (cmake --build --preset default)"; exit 2; }
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT

for timers in 0 1; do
    printf 'TIMERS  EQU     %s\n' "$timers" | cat - "$here/core51_mix.asm" > "$work/mix$timers.asm"
    "$bin/tarnikasm" "$work/mix$timers.asm" >/dev/null
    done_address=$(sed -n -E 's/^ +[0-9]+ +([0-9A-F]{4}): .*DONE:.*/\1/p' "$work/mix$timers.lst")
    cat > "$work/s51-$timers.cmd" <<CMD
file "$work/mix$timers.hex"
break 0x$done_address
run
state
dump iram 0x30 0x3f
quit
CMD
done

python3 - "$bin/core51_bench" "$work" "${RUNS:-7}" <<'PY'
import os, re, statistics, subprocess, sys, time

bench, work, runs = sys.argv[1], sys.argv[2], int(sys.argv[3])

def run(command):
    """Wall seconds of one whole process, and what it printed."""
    start = time.perf_counter()
    out = subprocess.run(command, stdout=subprocess.PIPE, stderr=subprocess.STDOUT, text=True,
                         check=True).stdout
    return time.perf_counter() - start, out

def ours(out):
    instructions = int(re.search(r"unpaced: (\d+) instructions", out).group(1))
    ram = re.search(r"iram 30-3F:((?: [0-9A-F]{2}){16})", out).group(1).split()
    rate = float(re.search(r"([\d.]+) million instructions/s", out).group(1))
    return instructions, [int(b, 16) for b in ram], rate

def theirs(out):
    instructions = int(re.search(r"Inst= (\d+)", out).group(1))
    ram = []
    for line in out.splitlines():
        m = re.match(r"0x3[08]\s+((?:[0-9a-f]{2} ){8})", line)
        if m:
            ram += [int(b, 16) for b in m.group(1).split()]
    return instructions, ram

print("%-14s %13s %9s %7s   %13s %9s %7s   %6s" % (
    "program", "instructions", "tarnik", "MIPS", "instructions", "s51", "MIPS", "ratio"))
inside = {}
for timers, name in ((0, "mix"), (1, "mix, timers")):
    hex_file = os.path.join(work, "mix%d.hex" % timers)
    ours_cmd = [bench, hex_file]
    theirs_cmd = ["s51", "-t", "8051", "-X", "11.0592M", "-C",
                  os.path.join(work, "s51-%d.cmd" % timers)]
    walls = {"ours": [], "theirs": []}
    rates = []
    for _ in range(runs):
        wall, out = run(ours_cmd)
        walls["ours"].append(wall)
        n_ours, ram_ours, rate = ours(out)
        rates.append(rate)
        wall, out = run(theirs_cmd)
        walls["theirs"].append(wall)
        n_theirs, ram_theirs = theirs(out)
    inside[name] = statistics.median(rates)
    compared = 16 if timers == 0 else 3
    if ram_ours[:compared] != ram_theirs[:compared]:
        sys.exit("%s: the RAM at the end differs: %s against %s" % (name, ram_ours, ram_theirs))
    if abs(n_ours - n_theirs) > (0 if timers == 0 else n_theirs // 1000):
        sys.exit("%s: %d instructions against %d" % (name, n_ours, n_theirs))
    o, t = statistics.median(walls["ours"]), statistics.median(walls["theirs"])
    print("%-14s %13d %8.3fs %7.1f   %13d %8.3fs %7.1f   %5.1fx" % (
        name, n_ours, o, n_ours / o / 1e6, n_theirs, t, n_theirs / t / 1e6,
        (n_ours / o) / (n_theirs / t)))
print("the core inside its process: %.1f million instructions/s on the mix, %.1f with timers"
      % (inside["mix"], inside["mix, timers"]))
PY
if [ "$1" = "--paced" ]; then
    "$bin/core51_bench" "$work/mix1.hex" --paced 10 | tail -n 1
fi
