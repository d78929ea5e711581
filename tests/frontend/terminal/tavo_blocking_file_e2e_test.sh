#!/usr/bin/env bash
# A data file that blocks when it is opened or read, as one on a stalled network or FUSE
# file system does, for every data file at the point where the program reads it:
# - its opening waits: the test holds a write lease on the file, so that open(2) waits;
# - its reading waits: the file is a link to a file of a FUSE file system that never
#   answers a read (and answers an interrupted one with EINTR, so that a reader that
#   retries after EINTR waits again). Needs root and /dev/fuse; skipped otherwise.
# The printer file on that file system, whose writes never return, is treated alike.
# SIGTERM or SIGHUP then ends the program within a second, with the terminal restored and
# 128 + the signal.
set -euo pipefail

tavo=$(realpath "$1")
holder=$(realpath "$2")
stalled=$(realpath "$3")
source "$(dirname "$(realpath "$0")")/tmux_harness.sh"

helper_pid=""
mountpoint="$work/mnt"
# The file system is detached while its helper still answers; then the helper is killed
# outright: it holds nothing else to tidy up, and it must never outlive the test.
stop_helper() {
  if mountpoint -q "$mountpoint" 2>/dev/null; then umount -l "$mountpoint" || true; fi
  if [ -n "$helper_pid" ]; then
    kill -KILL "$helper_pid" 2>/dev/null || true
    wait "$helper_pid" 2>/dev/null || true
  fi
  helper_pid=""
}
trap 'stop_helper; cleanup' EXIT

# Starts a helper and waits for its first line; false with its output kept when it gave up.
start_helper() {
  local ready=$1
  shift
  rm -f "$work/opened"
  "$@" >"$work/helper.out" 2>&1 &
  helper_pid=$!
  helper_ready() { grep -q "$ready" "$work/helper.out" || ! kill -0 "$helper_pid" 2>/dev/null; }
  poll helper_ready || fail "the helper $1 did not start"
  grep -q "$ready" "$work/helper.out"
}

# source : file : keys before the file is read : signal : exit code : terminal
# Keys are words: F1 and Enter are keys, anything else is typed. The help files are
# looked for beside the program, so tavo runs as a copy in its run directory. MONOFARB.DAT
# is read on a terminal without colours.
cases=(
  "lease:KALENDER.DAT::TERM:143:tmux-256color"
  "lease:FARBE.DAT::HUP:129:tmux-256color"
  "lease:MONOFARB.DAT::TERM:143:vt100"
  "lease:DRUCHECK.DAT:xdud:TERM:143:tmux-256color"
  "lease:TAVOHELP.DAT:x F1:TERM:143:tmux-256color"
  "lease:TAVOHELP.IND:x F1:HUP:129:tmux-256color"
  "lease:ACDAT.DAT:xdm:TERM:143:tmux-256color"
  "lease:BS.TXT:xds:TERM:143:tmux-256color"
  "read:KALENDER.DAT::TERM:143:tmux-256color"
  "read:FARBE.DAT::TERM:143:tmux-256color"
  "read:MONOFARB.DAT::HUP:129:vt100"
  "read:DRUCHECK.DAT:xdud:TERM:143:tmux-256color"
  "read:TAVOHELP.IND:x F1:TERM:143:tmux-256color"
  "read:TAVOHELP.DAT:x F1:HUP:129:tmux-256color"
  "read:ACDAT.DAT:xdm Enter Enter d:TERM:143:tmux-256color"
  "read:BS.TXT:xdsHallo Enter Enter Enter d:TERM:143:tmux-256color"
  "read:LPT1.PRN:xdudd:TERM:143:tmux-256color"
)
fuse_usable=yes
leases_usable=yes
for entry in "${cases[@]}"; do
  IFS=: read -r source file keys signal code terminal <<<"$entry"
  [ "$source" = lease ] && [ "$leases_usable" = no ] && continue
  [ "$source" = read ] && [ "$fuse_usable" = no ] && continue
  start_shell "$terminal"
  dir=$(tavo_run_dir)
  cp "$tavo" "$dir/tavo"
  if [ "$source" = lease ]; then
    [ -f "$dir/$file" ] || printf '0\r\n' >"$dir/$file"
    start_helper held "$holder" "$dir/$file" "$work/opened" || {
      echo "no file leases here: $(cat "$work/helper.out")" >&2
      leases_usable=no
      continue
    }
  else
    mkdir -p "$mountpoint"
    start_helper mounted "$stalled" "$mountpoint" "$work/opened" || {
      echo "no FUSE file system here: $(cat "$work/helper.out")" >&2
      fuse_usable=no
      continue
    }
    rm -f "$dir/$file"
    ln -s "$mountpoint/DATA" "$dir/$file"
  fi
  run_program "$dir/tavo" "$dir"
  if [ -n "$keys" ]; then
    poll text_at 25 1 'weiter mit (ENTER)' || fail "$source $file: no introductory screen"
    for key in $keys; do
      case $key in
        F1 | Enter) tm send-keys "$key" ;;
        *) tm send-keys -l "$key" ;;
      esac
    done
  fi
  poll test -e "$work/opened" || fail "$source $file: the program did not come to the file"
  sleep 0.2 # well inside the wait
  [ ! -e "$work/rc" ] || fail "$source $file: the program ended before the signal"
  start=$(now_us)
  kill -s "$signal" "$(program_pid)"
  poll file_ready "$work/rc" || fail "$source $file: the program did not end on SIG$signal"
  took_ms=$((($(now_us) - start) / 1000))
  ((took_ms < 1000)) || fail "$source $file: SIG$signal took $took_ms ms to end the program"
  expect_end "$code"
  stop_helper
done
[ "$leases_usable" = yes ] || [ "$fuse_usable" = yes ] || exit 77

echo "tavo blocking file test passed"
