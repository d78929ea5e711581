#!/usr/bin/env bash
# Lints the manual pages: mandoc -Tlint (Debian's mandoc) must report nothing, not even a
# style note; where mandoc is missing, groff must render them without a warning.
set -u
[ $# -ge 1 ] || { echo "usage: $0 PAGE..." >&2; exit 2; }
failures=0
for page in "$@"; do
  if command -v mandoc >/dev/null; then
    report=$(mandoc -Tlint -W all "$page" 2>&1)
  elif command -v groff >/dev/null; then
    report=$(groff -man -ww -z "$page" 2>&1)
  else
    echo "neither mandoc nor groff is installed" >&2
    exit 77
  fi
  if [ -n "$report" ]; then
    echo "FAIL: $page:" >&2
    echo "$report" >&2
    failures=$((failures + 1))
  fi
done
[ "$failures" -eq 0 ] && echo "manual pages: no findings"
exit "$failures"
