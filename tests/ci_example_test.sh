#!/bin/sh
# The CI examples (examples/ci) as a course platform runs them, as far as this machine allows:
# a student's repository graded by grade.sh with the installed programs, its JUnit report
# well-formed, the job passing for a right program and failing for a wrong one; and the
# workflows running that script and reading that report.
#   ci_example_test.sh BUILD_DIR
set -e
build="$1"
top="$(cd "$(dirname "$0")/.." && pwd)"
prefix="$(mktemp -d)"
repo="$(mktemp -d)"
trap 'rm -rf "$prefix" "$repo"' EXIT
fail() { echo "FAIL: $*"; exit 1; }
cmake --install "$build" --prefix "$prefix" >/dev/null
[ -s "$prefix/share/doc/tarnik/examples/ci/grade.sh" ] || fail "the CI examples are not installed"

# The student's repository: the students' copy of the exercise, the script, one program.
"$prefix/bin/tarnik-grade" --public "$top/examples/exercises/sum.toml" >"$repo/exercise.toml"
cp "$prefix/share/doc/tarnik/examples/ci/grade.sh" "$repo/"
cp "$top/examples/exercises/sum.asm" "$repo/main.asm"
(cd "$repo" && PATH="$prefix/bin:$PATH" sh grade.sh exercise.toml >out.txt 2>&1) ||
    fail "a right program fails the job: $(cat "$repo/out.txt")"
grep -q "Points: 7 of 7" "$repo/out.txt" || fail "no points said: $(cat "$repo/out.txt")"
xmllint --noout "$repo/tarnik-grade.xml" || fail "the JUnit report is not well-formed"
grep -q '<property name="points" value="2"/>' "$repo/tarnik-grade.xml" ||
    fail "the JUnit report carries no points"

cp "$top/grade/check/testdata/sum_off_by_one.asm" "$repo/main.asm"
status=0
(cd "$repo" && PATH="$prefix/bin:$PATH" sh grade.sh exercise.toml >out.txt 2>&1) || status=$?
[ "$status" = 1 ] || fail "a wrong program ends the job with $status, not 1"
grep -q "<failure message=" "$repo/tarnik-grade.xml" || fail "the failures are not in the report"

for workflow in github-classroom.yml gitlab-ci.yml; do
    grep -q "sh grade.sh exercise.toml" "$top/examples/ci/$workflow" ||
        fail "$workflow does not run grade.sh"
    grep -q "debian:12" "$top/examples/ci/$workflow" || fail "$workflow runs elsewhere than Debian 12"
done
grep -q "junit: tarnik-grade.xml" "$top/examples/ci/gitlab-ci.yml" ||
    fail "GitLab does not read the JUnit report"
echo "the CI examples grade a student's repository"
