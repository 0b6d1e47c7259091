#!/bin/sh
# Grades a student's repository for CI: the exercise's tests on the simulated Tarnik board,
# a JUnit report for the CI's test view, and an exit status that fails the job unless every
# point was earned. Run it at the top of the repository, where the student's one .asm is:
#   sh grade.sh exercise.toml
# tarnik-grade comes from the Debian package: installed already, or from TARNIK_DEB (a path or
# an https URL of tarnik_<version>_amd64.deb), or from a tarnik_*.deb in this folder.
set -e
exercise="${1:-exercise.toml}"
if ! command -v tarnik-grade >/dev/null 2>&1; then
    deb="${TARNIK_DEB:-$(ls tarnik_*_amd64.deb 2>/dev/null | head -1)}"
    case "$deb" in
    https://*)
        apt-get update -qq && apt-get install -y -qq --no-install-recommends ca-certificates curl
        curl -fsSL -o /tmp/tarnik.deb "$deb"
        deb=/tmp/tarnik.deb
        ;;
    "")
        echo "grade.sh: no tarnik-grade, and no Tarnik package: set TARNIK_DEB" >&2
        exit 2
        ;;
    esac
    apt-get update -qq
    DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends "$(realpath "$deb")"
fi
exec tarnik-grade "$exercise" --junit tarnik-grade.xml --csv tarnik-grade.csv --force --strict -- "$PWD"
