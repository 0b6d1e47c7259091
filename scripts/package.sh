#!/bin/sh
# Builds the Debian package of Tarnik (root or sudo for the packages the build needs):
# build/tarnik_<version>_amd64.deb, which `apt-get install ./build/tarnik_*.deb` installs on a
# Debian 12 machine together with the Qt libraries it needs.
set -e
cd "$(dirname "$0")/.."
sh scripts/install-deps.sh
cmake --preset default >/dev/null
cmake --build --preset default
(cd build && cpack --config CPackConfig.cmake -B . >/dev/null)
ls build/tarnik_*_amd64.deb
