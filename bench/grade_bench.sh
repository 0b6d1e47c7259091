#!/bin/sh
# tarnik-grade on a class: 300 submissions of the 5-test sum exercise (examples/exercises), a
# third of them right, a third off by one, a third that forget the high bytes, checked with
# -j 1 and with -j 2. Prints the wall time of each run and the spread the class got.
#   sh bench/grade_bench.sh [BUILD_DIR]
set -e
top="$(cd "$(dirname "$0")/.." && pwd)"
bin="${1:-$top/build}/bin"
[ -x "$bin/tarnik-grade" ] || { echo "build first (cmake --build --preset default)"; exit 2; }
class="$(mktemp -d)"
trap 'rm -rf "$class"' EXIT
exercises="$top/examples/exercises"
planted="$top/grade/check/testdata"
for i in $(seq -w 1 300); do
    case $(( $(echo "$i" | sed "s/^0*//") % 3 )) in
    0) cp "$exercises/sum.asm" "$class/s$i.asm" ;;
    1) cp "$planted/sum_off_by_one.asm" "$class/s$i.asm" ;;
    2) cp "$planted/sum_eight_bits.asm" "$class/s$i.asm" ;;
    esac
done
for jobs in 1 2; do
    for run in 1 2 3; do
        start=$(date +%s%N)
        "$bin/tarnik-grade" "$exercises/sum.toml" "$class"/*.asm -j $jobs >"$class/out.txt"
        end=$(date +%s%N)
        echo "-j $jobs, run $run: $(( (end - start) / 1000000 )) ms for 300 submissions of 5 tests"
    done
done
tail -1 "$class/out.txt"
