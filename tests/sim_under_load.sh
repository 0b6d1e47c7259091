#!/bin/sh
# tarnik --console --sim on a loaded machine: BUSY processes spin on the cores while SESSIONS
# console sessions each open a program, step, run and stop it. The board built into the
# debugger is late when the machine keeps its thread waiting, never silent: no session may say
# that it did not answer.
#   sh tests/sim_under_load.sh BUILD_DIR [SESSIONS] [BUSY]     (200 and 8 by default)
set -eu
bin="$1/bin"
sessions="${2:-200}"
busy="${3:-8}"
work=$(mktemp -d)
spinners=""
trap 'kill $spinners 2>/dev/null || true; rm -rf "$work"' EXIT INT TERM

printf '            ORG     0\n            LJMP    START\n            ORG     0100H\nSTART:      INC     A\n            SJMP    START\n            END\n' >"$work/load.asm"
"$bin/tarnikasm" "$work/load.asm" >/dev/null

for _ in $(seq "$busy"); do
    sh -c 'while :; do :; done' &
    spinners="$spinners $!"
done

silent=0
for i in $(seq "$sessions"); do
    out=$(printf 'open %s\nstep\nstep\nrun\nstop\nquit\n' "$work/load.hex" | "$bin/tarnik" --console --sim 2>&1) || true
    case "$out" in
    *"no answer"* | *"No communication"*)
        silent=$((silent + 1))
        echo "FAIL: session $i found no answer:"
        echo "$out" | grep -n "answer\|communication"
        ;;
    esac
done
echo "$sessions sessions beside $busy busy processes: $silent without an answer"
[ "$silent" -eq 0 ]
