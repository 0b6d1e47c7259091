#!/bin/sh
# The installed tree: every file a lab machine needs, and the programs run from there.
#   install_test.sh BUILD_DIR VERSION
set -e
build="$1"
version="$2"
prefix="$(mktemp -d)"
work="$(mktemp -d)"
trap 'rm -rf "$prefix" "$work"' EXIT
cmake --install "$build" --prefix "$prefix" >/dev/null

fail() { echo "FAIL: $*"; exit 1; }
for file in bin/tarnikasm bin/tarnik bin/tarnik-board bin/tarnik-grade \
    lib/tarnik/tarnikasm-window lib/tarnik/tarnik-window lib/tarnik/tarnik-board-panel.so \
    share/man/man1/tarnikasm.1 share/man/man1/tarnik.1 share/man/man1/tarnik-board.1 \
    share/man/man1/tarnik-grade.1 share/doc/tarnik/exercises.md share/doc/tarnik/board.md \
    share/doc/tarnik/examples/exercises/sum.toml share/doc/tarnik/examples/exercises/sum.asm \
    share/applications/tarnik.desktop share/applications/tarnikasm.desktop \
    share/mime/packages/tarnik.xml \
    share/icons/hicolor/scalable/apps/tarnik.svg share/icons/hicolor/scalable/apps/tarnikasm.svg \
    share/icons/hicolor/48x48/apps/tarnik.png share/icons/hicolor/48x48/apps/tarnikasm.png \
    share/icons/hicolor/256x256/apps/tarnik.png share/icons/hicolor/256x256/apps/tarnikasm.png \
    share/doc/tarnik/getting-started.md share/doc/tarnik/monitor-routines.md \
    share/doc/tarnik/assembler.md share/doc/tarnik/real-board.md \
    share/doc/tarnik/examples/hello_lcd.asm share/doc/tarnik/examples/keypad_sum.asm; do
    [ -s "$prefix/$file" ] || fail "$file is not installed"
done

# The manual pages carry the version and render without a warning.
for page in tarnikasm tarnik tarnik-board tarnik-grade; do
    grep -q "\"Tarnik $version\"" "$prefix/share/man/man1/$page.1" || fail "$page.1 without $version"
    warnings=$(MANWIDTH=80 man --warnings -l "$prefix/share/man/man1/$page.1" 2>&1 >/dev/null)
    [ -z "$warnings" ] || fail "$page.1: $warnings"
done
if command -v desktop-file-validate >/dev/null; then
    desktop-file-validate "$prefix/share/applications/tarnik.desktop" \
        "$prefix/share/applications/tarnikasm.desktop" || fail "desktop entries"
fi

# The programs run from the installed tree.
for program in tarnikasm tarnik tarnik-board tarnik-grade; do
    "$prefix/bin/$program" --help >/dev/null || fail "$program --help"
    "$prefix/bin/$program" --version | grep -q "^$program (Tarnik) $version$" ||
        fail "$program --version"
done
cp "$prefix/share/doc/tarnik/examples/hello_lcd.asm" "$work/"
"$prefix/bin/tarnikasm" "$work/hello_lcd.asm" >/dev/null || fail "assembling an example"
"$prefix/bin/tarnik" --disasm "$work/hello_lcd.hex" 0000 1 | grep -q "LJMP  0100H" ||
    fail "tarnik --disasm"
examples="$prefix/share/doc/tarnik/examples/exercises"
"$prefix/bin/tarnik-grade" "$examples/sum.toml" "$examples/sum.asm" | grep -q "Points: 7 of 7" ||
    fail "tarnik-grade on the sum exercise"
printf 'show\nquit\n' | "$prefix/bin/tarnik" --console --sim "$work/hello_lcd.hex" |
    grep -q "State: Stepping" || fail "tarnik --console --sim"
# The windows: found in lib/tarnik and still open after a while (no "missing" and exit 2).
# Standard input stays open: the board serves until it ends.
export QT_QPA_PLATFORM=offscreen
for command in "tarnik $work/hello_lcd.hex" "tarnikasm --gui $work/hello_lcd.asm" \
    "tarnik-board --gui"; do
    status=0
    sleep 4 | timeout 3 "$prefix/bin/"$command >/dev/null 2>"$work/err" || status=$?
    [ "$status" -eq 124 ] || fail "$command ended with $status: $(cat "$work/err")"
done
echo "the installed tree is complete and runs"
