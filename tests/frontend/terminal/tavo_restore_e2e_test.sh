#!/usr/bin/env bash
# The terminal after every kind of end of the calendar program other than ESC (which the
# smoke run covers): a run-time error at start-up, terminating signals sent from outside,
# a pane that is closed under the program, fatal signals, and a fatal error of the window
# stack (shown by the probe program, which reaches it on a key).
set -euo pipefail

tavo=$(realpath "$1")
probe=$(realpath "$2")
source "$(dirname "$(realpath "$0")")/tmux_harness.sh"
pane_has_line() { grep -qxF -- "$1" <<<"$(tm capture-pane -p)"; }

start_shell tmux-256color

# A colour file whose first line is no number: run-time error 106 during start-up. The
# message goes to the terminal itself here: it is seen only if it comes after the full-
# screen display has been left.
dir=$(tavo_run_dir)
printf 'abc\r\n' >"$dir/FARBE.DAT"
run_program "$tavo" "$dir" tty
expect_end 106
poll pane_has_line 'Runtime error 106' || fail "no run-time error message after the end"

# Terminating signals from outside end the run through the normal exit path with 128 +
# the signal; fatal signals restore the terminal and kill the program, which the shell
# reports as 128 + the signal as well (in a sanitizer build the sanitizer reports and
# exits with 1). The program waits in the main menu, in the help viewer or in the
# screen calendar.
for run in TERM:143:menu HUP:129:help INT:130:calendar SEGV:139:help ABRT:134:calendar; do
  start_tavo "$(tavo_run_dir)"
  to_main_menu
  case ${run##*:} in
    help)
      tm send-keys F1
      poll pane_has ' Abbruch mit (ESC)' || fail "no help window"
      ;;
    calendar)
      tm send-keys -l A
      poll text_at 9 40 'Mo ' || fail "no screen calendar"
      ;;
  esac
  expect_end_by_signal "${run%:*}"
done

# Closing the pane hangs the terminal up under the program, which then ends and does not
# linger on the lost terminal.
process_gone() {
  ! kill -0 "$1" 2>/dev/null || grep -q '^[0-9]* ([^)]*) Z' "/proc/$1/stat" 2>/dev/null
}
start_tavo "$(tavo_run_dir)"
to_main_menu
pid=$(program_pid)
kill -0 "$pid" || fail "the program is not running"
tm kill-pane
poll process_gone "$pid" || fail "the program is still running after its pane was closed"

# A fatal window-stack error: its alert, then a key ends the program with exit code 0.
start_shell tmux-256color
run_program "$probe" "$(tavo_run_dir)"
poll row_is 4 'Taste: -' || fail "the probe did not start"
tm send-keys -l z
poll pane_has 'Achtung! Fehler in Window/Zap:MaxMakedWin=0' || fail "no window-stack alert"
tm send-keys Enter
expect_end 0
[ ! -s "$work/stderr" ] || fail "standard error: $(cat "$work/stderr")"

echo "tavo restore test passed"
