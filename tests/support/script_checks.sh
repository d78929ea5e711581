# The checks of a test script that reports every failed check and fails at its end: a
# working directory of its own, removed on exit; fail counts a failure, check compares an
# expected value with the actual one. The script ends with `exit "$failures"`.
# shellcheck shell=bash
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failures=0
fail() {
  echo "FAIL: $*" >&2
  failures=$((failures + 1))
}
check() { # what, expected, actual
  [ "$2" = "$3" ] || fail "$1: expected '$2', got '$3'"
}
