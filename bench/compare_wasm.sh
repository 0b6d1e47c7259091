#!/bin/sh
# The WebAssembly build against the native one, measured in the same run:
#  - tarnikasm.js under node against the native tarnikasm on the same generated programs of
#    100,000 and 1,000,000 lines, whole processes (node's start included), both HEX files and
#    listings checked to be the same bytes first; medians of alternating runs. Three kinds of
#    program: gen_source.py's, one of EQU lines and comments (half a million names), and one
#    where every fifth line is faulty (185,000 diagnostics at a million lines);
#  - the 8051 core (core51_bench) on core51_mix.asm, native and under node: instructions a
#    second inside the process, medians of alternating runs;
#  - the size of each .wasm with its .js, plain and gzip -9.
#   bench/compare_wasm.sh [LINES...]     default: 100000 1000000
set -e
here="$(cd "$(dirname "$0")" && pwd)"
native="${NATIVE_BIN:-$here/../build/bin}"
wasm="${WASM_BIN:-$here/../build-wasm/bin}"
[ -x "$native/tarnikasm" ] || { echo "build the native programs first (cmake --build --preset default)"; exit 2; }
[ -f "$wasm/tarnikasm.js" ] || { echo "build the wasm preset first (cmake --preset wasm && cmake --build --preset wasm)"; exit 2; }
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT

python3 - "$here" "$native" "$wasm" "$work" ${@:-100000 1000000} <<'PY'
import gzip, os, re, statistics, subprocess, sys, time

here, native, wasm, work = sys.argv[1:5]
sizes = [int(n) for n in sys.argv[5:]]

def timed(command):
    """A whole process's wall time; a faulty program's status (1) is its answer, not a failure."""
    start = time.perf_counter()
    subprocess.run(command, cwd=work, capture_output=True)
    return time.perf_counter() - start

def run(command, cwd=work):
    start = time.perf_counter()
    result = subprocess.run(command, cwd=cwd, capture_output=True, text=True)
    if result.returncode != 0:
        sys.exit("%s failed:\n%s" % (" ".join(command), result.stdout + result.stderr))
    return time.perf_counter() - start, result.stdout

def equ_source(lines, path):
    with open(path, "w") as out:
        for i in range(lines // 2):
            out.write("SYM_%06d_VALUE EQU %d ; constant %d of the table, its meaning told here\n"
                      % (i, i * 7 % 65536, i))
            out.write("; a comment line that explains the next group of constants, %d\n" % i)
        out.write("        END\n")

def faulty_source(lines, path):
    with open(path, "w") as out:
        out.write("        ORG     0\n")
        for i in range(lines):
            out.write("        FOO%d   BAR\n" % i if i % 5 == 0 and i < lines * 37 // 40
                      else "        NOP\n")
        out.write("        END\n")

def gen_source(lines, path):
    subprocess.run([sys.executable, os.path.join(here, "gen_source.py"), str(lines), path],
                   check=True)

print("The assembler, whole processes (median wall seconds)")
print("%-8s %9s  %10s %10s %7s" % ("program", "lines", "native", "node+wasm", "ratio"))
for kind, make in (("gen", gen_source), ("equ", equ_source), ("faulty", faulty_source)):
  for lines in sizes:
    source = os.path.join(work, "%s%d.asm" % (kind, lines))
    make(lines, source)
    outputs = {}
    for name, command in (("native", [os.path.join(native, "tarnikasm"), source]),
                          ("wasm", ["node", os.path.join(wasm, "tarnikasm.js"), source])):
        subprocess.run(command, cwd=work, capture_output=True)
        outputs[name] = (open(source[:-4] + ".hex", "rb").read(),
                         open(source[:-4] + ".lst", "rb").read())
    if outputs["native"] != outputs["wasm"]:
        sys.exit("the two HEX files or listings differ: %s at %d lines" % (kind, lines))
    times = {"native": [], "wasm": []}
    for _ in range(9 if lines <= 100000 else 5):
        times["native"].append(timed([os.path.join(native, "tarnikasm"), source]))
        times["wasm"].append(timed(["node", os.path.join(wasm, "tarnikasm.js"), source]))
    n, w = statistics.median(times["native"]), statistics.median(times["wasm"])
    print("%-8s %9d  %10.3f %10.3f %6.2fx" % (kind, lines, n, w, w / n))

mix = os.path.join(work, "core51_mix.asm")
with open(mix, "w") as out:
    out.write("TIMERS  EQU     0\n" + open(os.path.join(here, "core51_mix.asm")).read())
run([os.path.join(native, "tarnikasm"), mix])
rates = {"native": [], "wasm": []}
rate = re.compile(r"([0-9.]+) million instructions/s")
for _ in range(7):
    rates["native"].append(float(rate.search(run([os.path.join(native, "core51_bench"), mix[:-4] + ".hex"])[1]).group(1)))
    rates["wasm"].append(float(rate.search(run(["node", os.path.join(wasm, "core51_bench.js"), mix[:-4] + ".hex"])[1]).group(1)))
n, w = statistics.median(rates["native"]), statistics.median(rates["wasm"])
print("\nThe core on the instruction mix (median million instructions a second)")
print("native %.1f, wasm under node %.1f: %.0f %% of native" % (n, w, 100 * w / n))

print("\nSizes (bytes; gzip -9)")
total = [0, 0]
for stem, js in (("tarnik-engine", ".mjs"), ("tarnikasm", ".js"), ("tarnik", ".js")):
    parts = [os.path.join(wasm, stem + ext) for ext in (".wasm", js)]
    plain = sum(os.path.getsize(p) for p in parts)
    packed = sum(len(gzip.compress(open(p, "rb").read(), 9)) for p in parts)
    print("%-14s %8d  %8d" % (stem, plain, packed))
PY
