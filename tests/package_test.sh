#!/bin/sh
# The Debian package: built from the same installation, it holds the same files, and declares
# the libraries the window programs need.
#   package_test.sh BUILD_DIR VERSION
set -e
build="$1"
version="$2"
if ! command -v dpkg-deb >/dev/null || ! command -v dpkg-shlibdeps >/dev/null; then
    echo "no dpkg-deb or dpkg-shlibdeps here: the package is not built"
    exit 0
fi
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
fail() { echo "FAIL: $*"; exit 1; }

cpack --config "$build/CPackConfig.cmake" -B "$work/package" >"$work/cpack.log" 2>&1 ||
    { cat "$work/cpack.log"; fail "cpack"; }
deb="$work/package/tarnik_${version}_amd64.deb"
[ -f "$deb" ] || fail "no $(basename "$deb")"

DESTDIR="$work/root" cmake --install "$build" --prefix /usr >/dev/null
(cd "$work/root" && find . -type f | sort) >"$work/installed"
dpkg-deb -c "$deb" | awk '$1 !~ /^d/ {print $6}' | sort >"$work/packaged"
diff "$work/installed" "$work/packaged" || fail "the package does not hold the installed files"

depends=$(dpkg-deb -f "$deb" Depends)
for library in libqt6widgets6 libqt6gui6 libqt6core6 libc6; do
    echo "$depends" | grep -q "$library" || fail "Depends lacks $library: $depends"
done
echo "$(basename "$deb"): $(wc -l <"$work/packaged") files, Depends: $depends"
