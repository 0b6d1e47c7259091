#!/bin/sh
# tarnik-grade --similar on a class of 300 programs of about 120 lines each, each its own
# random mix of instructions and labels, ten of them copied from others with the labels
# renamed, the comments dropped and the layout changed. The exercise runs each program for 1 ms
# only, so the time is nearly all the similarity hints'. Prints the wall time, and the pairs
# found (the ten copies).
#   sh bench/similar_bench.sh [BUILD_DIR]
set -e
top="$(cd "$(dirname "$0")/.." && pwd)"
bin="${1:-$top/build}/bin"
[ -x "$bin/tarnik-grade" ] || { echo "build first (cmake --build --preset default)"; exit 2; }
class="$(mktemp -d)"
trap 'rm -rf "$class"' EXIT
python3 - "$class" <<'PY'
import random, re, sys
folder = sys.argv[1]
rng = random.Random(51)
ops = ["MOV A,#%d", "ADD A,R%d", "MOV R%d,A", "INC R%d", "DEC A", "CLR C", "SUBB A,#%d",
       "ANL A,#%d", "ORL A,#%d", "RL A", "MOV DPTR,#%d", "MOVX @DPTR,A", "PUSH ACC",
       "POP ACC", "XRL A,#%d", "MOV 30H,A", "MOV A,30H", "CPL A", "SWAP A", "DJNZ R%d,L%d"]
programs = []
for s in range(290):
    lines = ["        ORG     0", "        LJMP    START", "        ORG     0100H", "START:"]
    for n in range(120):
        if n % 15 == 0:
            lines.append("L%d:" % n)
        op = rng.choice(ops)
        args = tuple(rng.randrange(8) if "R%d" in op and k == 0 else rng.randrange(0, 120, 15)
                     for k in range(op.count("%d")))
        lines.append("        " + (op % args) + "   ; step %d" % n)
    lines += ["DONE:   SJMP    DONE", "        END"]
    programs.append("\n".join(lines) + "\n")
for s in range(10):  # copies: names, comments and layout changed
    text = re.sub(r";.*", "", programs[s * 7])
    text = re.sub(r"\bL(\d+)\b", r"LOOP_\1", text)
    programs.append("\n".join("\t" + " ".join(l.split()) if l.strip() and not l.strip().endswith(":") else l.strip()
                              for l in text.split("\n")))
for i, p in enumerate(programs):
    open("%s/s%03d.asm" % (folder, i), "w").write(p)
open(folder + "/short.toml", "w").write('title = "short"\n[[test]]\nrun_ms = 1\np1 = 0xFF\n')
PY
start=$(date +%s%N)
"$bin/tarnik-grade" "$class/short.toml" "$class"/s*.asm --similar -j 2 >"$class/out.txt"
end=$(date +%s%N)
echo "300 submissions with --similar: $(( (end - start) / 1000000 )) ms"
sed -n '/^Alike/,$p' "$class/out.txt"
