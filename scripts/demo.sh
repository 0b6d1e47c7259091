#!/bin/sh
# The whole job in a terminal, no hardware needed: builds the programs, assembles
# examples/hello_lcd.asm, then debugs it on the simulated board (tarnik --console --sim): the
# program is loaded, stepped with the views after every step, steps over the monitor's LCD
# routines, steps back over the text written (the display is blank again) and forward, runs,
# and the board's display is printed at the end.
#   sh scripts/demo.sh [EXAMPLE.asm]
set -e
cd "$(dirname "$0")/.."
sh scripts/install-deps.sh
cmake --preset default >/dev/null
cmake --build --preset default --target tarnikasm tarnik
example="${1:-examples/hello_lcd.asm}"
hex="${example%.*}.hex"
echo "== Assembling $example =="
./build/bin/tarnikasm "$example"
echo
echo "== Debugging $hex on the simulated board =="
./build/bin/tarnik --console --sim "$hex" <<'COMMANDS'
step
step
tover
step
tover
lcd
back
lcd
tover
run
sleep 1500
lcd
quit
COMMANDS
echo
echo "The same in the window, with the board beside it:  build/bin/tarnik --sim $hex"
