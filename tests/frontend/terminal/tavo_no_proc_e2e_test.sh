#!/usr/bin/env bash
# tavo in a mount namespace without /proc: the running executable is found by the name it
# was started by, so the program finds its program file and data and reaches the main
# menu. Skipped where a mount namespace cannot be made (unshare needs root or user
# namespaces).
set -euo pipefail

tavo=$(realpath "$1")
if [ -n "${TAVO_SKIP_NO_PROC-}" ]; then
  echo "SKIP: a program built with the $TAVO_SKIP_NO_PROC does not start without /proc"
  exit 77
fi
if ! unshare -m sh -c 'umount -l /proc && [ ! -e /proc/self/exe ]' 2>/dev/null; then
  echo "SKIP: no mount namespace without /proc here (unshare -m is not permitted)"
  exit 77
fi
source "$(dirname "$(realpath "$0")")/tmux_harness.sh"

# The program is started by its path, as a shell does, in a namespace whose /proc is gone.
cat >"$work/no-proc" <<'SCRIPT'
#!/bin/sh
exec unshare -m sh -c 'umount -l /proc && exec "$0"' "$1"
SCRIPT
chmod +x "$work/no-proc"

start_shell tmux-256color
run_program "$work/no-proc $tavo" "$(tavo_run_dir)"
poll text_at 25 1 'weiter mit (ENTER)' || fail "no introductory screen"
to_main_menu
poll pane_has 'K a l e n d e r   V. 4.5 Stand:' || fail "title line: '$(screen_row 2)'"
pane_lacks 'Programm nicht im aktuellen Pfad' || fail "the program file was not found"

tm send-keys Escape
expect_end 0
[ ! -s "$work/stderr" ] || fail "standard error: $(cat "$work/stderr")"
echo "tavo without /proc passed"
