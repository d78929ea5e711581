#!/usr/bin/env bash
# A data file that blocks when it is opened or read (a stalled network or FUSE file): the
# test holds a write lease on it, so that the program's open(2) waits. SIGTERM and SIGHUP
# then end the program within a second, with the terminal restored and 128 + the signal,
# for every data file at the point where the program reads it.
set -euo pipefail

tavo=$(realpath "$1")
holder=$(realpath "$2")
source "$(dirname "$(realpath "$0")")/tmux_harness.sh"

holder_pid=""
stop_holder() {
  [ -z "$holder_pid" ] || kill "$holder_pid" 2>/dev/null || true
  holder_pid=""
}
trap 'stop_holder; cleanup' EXIT

# Holds the lease on a file of the directory; the notice file appears once the program
# has begun to open it.
hold() {
  local file=$1
  rm -f "$work/opened"
  "$holder" "$file" "$work/opened" >"$work/holder.out" 2>&1 &
  holder_pid=$!
  poll grep -q held "$work/holder.out" 2>/dev/null || {
    grep -q 'Invalid argument\|not permitted\|Resource' "$work/holder.out" && {
      echo "no file leases here: $(cat "$work/holder.out")" >&2
      exit 77
    }
    fail "the lease holder did not start: $(cat "$work/holder.out")"
  }
}

# file : keys before the file is opened : signal : exit code : terminal
# The help files are looked for beside the program, so tavo runs as a copy in its run
# directory. MONOFARB.DAT is read on a terminal without colours.
cases=(
  "KALENDER.DAT::TERM:143:tmux-256color"
  "FARBE.DAT::HUP:129:tmux-256color"
  "MONOFARB.DAT::TERM:143:vt100"
  "DRUCHECK.DAT:xdud:TERM:143:tmux-256color"
  "TAVOHELP.DAT:x F1:TERM:143:tmux-256color"
  "TAVOHELP.IND:x F1:HUP:129:tmux-256color"
  "ACDAT.DAT:xdm:TERM:143:tmux-256color"
  "BS.TXT:xds:TERM:143:tmux-256color"
)
for entry in "${cases[@]}"; do
  IFS=: read -r file keys signal code terminal <<<"$entry"
  start_shell "$terminal"
  dir=$(tavo_run_dir)
  cp "$tavo" "$dir/tavo"
  [ -f "$dir/$file" ] || printf '0\r\n' >"$dir/$file"
  hold "$dir/$file"
  run_program "$dir/tavo" "$dir"
  if [ -n "$keys" ]; then
    poll text_at 25 1 'weiter mit (ENTER)' || fail "$file: no introductory screen"
    for key in $keys; do
      if [ "$key" = F1 ]; then tm send-keys F1; else tm send-keys -l "$key"; fi
    done
  fi
  poll test -e "$work/opened" || fail "$file: the program did not open the file"
  sleep 0.2 # well inside the wait: the program is blocked in open(2)
  [ ! -e "$work/rc" ] || fail "$file: the program ended before the signal"
  start=$(now_us)
  kill -s "$signal" "$(program_pid)"
  poll file_ready "$work/rc" || fail "$file: the program did not end on SIG$signal"
  took_ms=$((($(now_us) - start) / 1000))
  ((took_ms < 1000)) || fail "$file: SIG$signal took $took_ms ms to end the program"
  expect_end "$code"
  stop_holder
done

echo "tavo blocking file test passed"
