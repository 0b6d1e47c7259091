#!/bin/sh
# Start-up of the command-line programs on a small file: tarnikasm assembling ten lines,
# tarnik --disasm printing them, and a tarnik --console session that only quits (with a file
# it would go looking for the board, which is no start-up). Runs alternate; medians of 41.
#   bench/startup.sh
set -e
here="$(cd "$(dirname "$0")" && pwd)"
bin="${BIN:-$here/../build/bin}"
[ -x "$bin/tarnik" ] || { echo "build first (cmake --build --preset default)"; exit 2; }
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
python3 "$here/gen_source.py" 10 "$work/small.asm"
"$bin/tarnikasm" "$work/small.asm" >/dev/null
echo quit > "$work/quit.txt"

python3 - "$bin" "$work" <<'PY'
import os, statistics, subprocess, sys, time

bin_dir, work = sys.argv[1:3]
commands = {
    "tarnikasm small.asm": ([bin_dir + "/tarnikasm", work + "/small.asm"], None),
    "tarnik --disasm small.hex": ([bin_dir + "/tarnik", "--disasm", work + "/small.hex"], None),
    "tarnik --console (quit)": ([bin_dir + "/tarnik", "--console"], work + "/quit.txt"),
}
times = {name: [] for name in commands}
for _ in range(41):
    for name, (command, stdin) in commands.items():
        with open(stdin or os.devnull) as source:
            start = time.perf_counter()
            process = subprocess.Popen(command, stdin=source, stdout=subprocess.DEVNULL,
                                       stderr=subprocess.DEVNULL)
            os.wait4(process.pid, 0)
            times[name].append(time.perf_counter() - start)
base = statistics.median(times["tarnikasm small.asm"])
for name in commands:
    t = statistics.median(times[name])
    print("%-28s %7.2f ms  %5.2fx tarnikasm's" % (name, t * 1e3, t / base))
PY
