#!/usr/bin/env bash
# The year overview into KALENDER.TXT on a full file system (a tmpfs of 64 KiB in a mount
# namespace of its own, filled up): Runtime error 101, and the old KALENDER.TXT stays as it
# was, with no other file left behind. With room again the new overview takes its place.
# Needs root (mount namespaces); skipped otherwise.
set -u
export LC_ALL=C
exe=$(realpath "$1")
if [ "$(id -u)" != 0 ] || ! unshare -m true 2>/dev/null; then
  echo "needs root and mount namespaces" >&2
  exit 77
fi
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
export exe work
unshare -m bash -c '
  set -u
  mount --make-rprivate / || exit 77
  disk="$work/disk"
  mkdir "$disk"
  mount -t tmpfs -o size=64k tmpfs "$disk" || exit 77
  failures=0
  check() {
    if [ "$2" != "$3" ]; then
      echo "FAIL: $1: expected $2, got $3"
      failures=$((failures + 1))
    fi
  }
  printf "an older calendar\r\n" > "$disk/KALENDER.TXT"
  dd if=/dev/zero of="$disk/filler" bs=4k 2>/dev/null
  keys="xduk<Esc><Esc><Esc>"
  echo "$keys" | "$exe" --dir "$disk" --date 1993-03-05 > /dev/null 2> "$work/errors"
  check "exit code on a full disk" 101 "$?"
  check "message on a full disk" "Runtime error 101" "$(cat "$work/errors")"
  check "the old KALENDER.TXT" "an older calendar" "$(tr -d "\r" < "$disk/KALENDER.TXT")"
  check "files on the disk" "KALENDER.TXT filler" "$(ls -A "$disk" | sort | tr "\n" " " | sed "s/ $//")"
  rm "$disk/filler"
  echo "$keys" | "$exe" --dir "$disk" --date 1993-03-05 > /dev/null 2> "$work/errors"
  check "exit code with room" 0 "$?"
  grep -q "\*\*\*  1993  \*\*\*" "$disk/KALENDER.TXT" ||
    check "the new KALENDER.TXT" "the overview of 1993" "$(head -c 80 "$disk/KALENDER.TXT")"
  check "files with room" "KALENDER.TXT" "$(ls -A "$disk")"
  umount "$disk"
  exit "$failures"
'
rc=$?
[ "$rc" -eq 0 ] && echo "full disk test passed"
exit "$rc"
