#!/bin/sh
# Builds the libFuzzer targets (the fuzz preset) and runs each for SECONDS (default 30),
# starting from seeds taken from the examples, the test fixtures and the monitor firmware.
# The corpora grow in build-fuzz/corpus; a crash leaves its input in build-fuzz/artifacts
# and makes the script fail.
#   sh scripts/fuzz.sh [SECONDS]
set -e
cd "$(dirname "$0")/.."
seconds="${1:-30}"
sh scripts/install-deps.sh
cmake --preset fuzz >/dev/null
cmake --build --preset fuzz
corpus=build-fuzz/corpus
artifacts=build-fuzz/artifacts
mkdir -p "$corpus/assembler" "$corpus/hex_loader" "$corpus/exercise" "$artifacts"
cp examples/*.asm tests/fixtures/*.asm board/monitor/monitor.asm "$corpus/assembler/"
cp tests/fixtures/*.hex board/core51/traces/*.hex "$corpus/hex_loader/"
cp examples/exercises/*.toml "$corpus/exercise/"
python3 fuzz/make_seeds.py "$corpus" board/core51/traces/*.hex tests/fixtures/*.hex
status=0
for target in assembler hex_loader core51 link exercise; do
    dictionary=""
    [ -f "fuzz/$target.dict" ] && dictionary="-dict=fuzz/$target.dict"
    echo "== fuzz_$target, $seconds s =="
    if ! ./build-fuzz/bin/fuzz_$target $dictionary -max_total_time="$seconds" -print_final_stats=1 \
        -artifact_prefix="$artifacts/$target-" "$corpus/$target" >"$artifacts/$target.log" 2>&1; then
        status=1
        tail -n 40 "$artifacts/$target.log"
    fi
    grep -E "^(#[0-9]+.*DONE|stat::number_of_executed_units|stat::peak_rss_mb)" \
        "$artifacts/$target.log" || true
done
exit $status
