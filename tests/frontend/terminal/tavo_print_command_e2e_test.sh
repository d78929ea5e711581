#!/usr/bin/env bash
# The print command of tavo on a real terminal: the year overview goes to the command given
# with --printer (or TAVO_PRINTER). The job's bytes, a command that fails, one that is not
# installed yet, one that stops reading at once, commands that reach for the terminal, ESC
# while a slow command runs (ending what it started), what a normal end leaves running, and
# SIGTERM to tavo while a command runs; after each end the terminal must be restored and no
# process of the command may be left.
set -euo pipefail

tavo=$(realpath "$1")
source "$(dirname "$(realpath "$0")")/tmux_harness.sh"

print_menu_item='Uebersichts-k.'
prompt_text='den Drucker einschalten oder ESC'
process_gone() {
  ! kill -0 "$1" 2>/dev/null || grep -q '^[0-9]* ([^)]*) Z' "/proc/$1/stat" 2>/dev/null
}

# Starts tavo in a fresh directory with the print command given. How it is given: "option"
# (--printer), "variable" (TAVO_PRINTER), "both" (--printer, and TAVO_PRINTER set to a
# command that writes the file "falsch") or "sigchld_ignored" (--printer, with tavo started
# by perl with SIGCHLD ignored, as a parent may hand it on). The directory is left in $dir.
start_with_printer() {
  local command=$1 how=${2-option}
  dir=$(tavo_run_dir)
  printf '%s' "$command" >"$dir/printer.cmd"
  if [ "$how" = option ]; then
    printf 'exec "%s" --printer "$(cat printer.cmd)"\n' "$tavo" >"$dir/start.sh"
  elif [ "$how" = sigchld_ignored ]; then
    printf 'exec perl -e '\''$SIG{CHLD} = "IGNORE"; exec { $ARGV[0] } @ARGV or exit 127'\'' "%s" --printer "$(cat printer.cmd)"\n' \
      "$tavo" >"$dir/start.sh"
  elif [ "$how" = both ]; then
    printf 'TAVO_PRINTER="cat > falsch" exec "%s" --printer "$(cat printer.cmd)"\n' "$tavo" \
      >"$dir/start.sh"
  else
    printf 'TAVO_PRINTER=$(cat printer.cmd) exec "%s"\n' "$tavo" >"$dir/start.sh"
  fi
  run_program "sh $dir/start.sh" "$dir"
  poll text_at 25 1 'weiter mit (ENTER)' || fail "no introductory screen"
  to_main_menu
  tm send-keys -l d
  poll pane_has "$print_menu_item" || fail "no print menu"
}
# The overview to the printer: "U", "Drucker", then "Druck" in the preparation question.
print_overview() {
  tm send-keys -l u
  poll pane_has 'Kalenderdatei' || fail "no medium question"
  tm send-keys -l d
  poll pane_has 'Bitte Drucker bereitmachen' || fail "no preparation question"
  tm send-keys -l d
}
back_in_print_menu() { pane_has "$print_menu_item" && pane_lacks 'Achtung' && pane_lacks 'B i t t e'; }
leave() {
  tm send-keys Escape
  poll row_is 24 "$main_menu" || fail "no main menu after the print menu"
  tm send-keys Escape
  expect_end 0
}

start_shell tmux-256color

# The job as printed: the command's file holds exactly what the printer file gets. The
# option wins over TAVO_PRINTER; an empty option means the printer file.
start_with_printer 'cat > gedruckt' both
print_overview
poll back_in_print_menu || fail "the print menu did not come back"
leave
job_dir=$dir
start_with_printer '' both
print_overview
poll back_in_print_menu || fail "the print menu did not come back"
leave
reference=$dir
[ -s "$reference/LPT1.PRN" ] || fail "nothing in LPT1.PRN"
[ ! -e "$job_dir/LPT1.PRN" ] || fail "LPT1.PRN written although a command was given"
[ ! -e "$job_dir/falsch" ] && [ ! -e "$reference/falsch" ] || fail "TAVO_PRINTER won over --printer"
cmp "$job_dir/gedruckt" "$reference/LPT1.PRN" || fail "the command got other bytes than LPT1.PRN"

# A failing command, given in TAVO_PRINTER: the warning names the failure and shows the first
# line of its error output, which reaches the screen nowhere else; OK, then the print menu.
start_with_printer "sh -c 'echo kaputt >&2; exit 3'" variable
print_overview
poll pane_has 'Befehl endete mit Status 3' || fail "no warning for the failed command"
pane_has "Befehl: sh -c 'echo kaputt >&2; exit 3'" || fail "the warning does not name the command"
[ "$(tm capture-pane -p | grep -c kaputt)" = 2 ] || fail "'kaputt' not on the warning's lines alone"
pane_has 'Meldung: kaputt' || fail "the warning does not show the error output"
tm send-keys Enter
poll back_in_print_menu || fail "the print menu did not come back after the warning"
leave

# Started with SIGCHLD ignored: the command's exit status is still learnt.
if command -v perl >/dev/null; then
  start_with_printer 'cat > /dev/null; exit 3' sigchld_ignored
  print_overview
  poll pane_has 'Befehl endete mit Status 3' || fail "no warning for the failed command with SIGCHLD ignored"
  tm send-keys Enter
  poll back_in_print_menu || fail "the print menu did not come back after the warning"
  leave
fi

# A command that stops reading at once.
start_with_printer 'true'
print_overview
poll pane_has 'Befehl hat nicht alles gelesen' || fail "no warning for a command that did not read"
tm send-keys Enter
poll back_in_print_menu || fail "the print menu did not come back after the warning"
leave

# A command not installed yet: the printer prompt; installing it switches the printer on.
start_with_printer './drucker --neu'
tm send-keys -l u
poll pane_has 'Kalenderdatei' || fail "no medium question"
tm send-keys -l d
poll pane_has "$prompt_text" || fail "no printer prompt for a missing command"
printf '#!/bin/sh\ncat > gedruckt\n' >"$dir/drucker.tmp"
chmod +x "$dir/drucker.tmp"
mv "$dir/drucker.tmp" "$dir/drucker"
poll pane_has 'Bitte Drucker bereitmachen' || fail "installing the command did not switch the printer on"
tm send-keys -l d
poll back_in_print_menu || fail "the print menu did not come back"
[ -s "$dir/gedruckt" ] || fail "the installed command got nothing"
leave

# The command has no controlling terminal: what it writes to /dev/tty never reaches the
# screen, and the warning shows why it failed. The marker is written in two halves, so that
# the command's line in the warning does not hold it.
start_with_printer 'cat > /dev/null; printf "%s%s\n\n\n" HEL LO > /dev/tty'
print_overview
poll pane_has 'Befehl endete mit Status' || fail "no warning for the command that wrote to /dev/tty"
pane_has '/dev/tty' || fail "the warning does not name the failure to open /dev/tty"
pane_lacks 'HELLO' || fail "the command wrote onto the screen"
tm send-keys Enter
poll back_in_print_menu || fail "the print menu did not come back after the warning"
pane_lacks 'HELLO' || fail "the command wrote onto the screen"
leave

# A command that reads the terminal fails at once instead of waiting stopped.
start_with_printer 'cat > /dev/null; read x < /dev/tty'
print_overview
poll pane_has 'Befehl endete mit Status' || fail "no warning for the command that read /dev/tty"
tm send-keys Enter
poll back_in_print_menu || fail "the print menu did not come back after the warning"
leave

# A command cannot change the terminal's mode: it is the same after the job, and keys still
# arrive raw (ESC acts at once, with no Enter after it).
start_with_printer 'trap "" TTOU; stty sane < /dev/tty; cat > /dev/null'
pane_tty=$(pane_flag '#{pane_tty}')
modes_before=$(stty -g < "$pane_tty")
print_overview
poll back_in_print_menu || fail "the print menu did not come back"
[ "$(stty -g < "$pane_tty")" = "$modes_before" ] || fail "the command changed the terminal's mode"
leave

# ESC ends everything the command started, a process in a session of its own too; tavo
# adopts such a process when its parent ends, so it is reaped as well (no zombie is left).
reaped() { ! kill -0 "$1" 2>/dev/null; }
start_with_printer 'echo $$ > pid; setsid sleep 301 & echo $! > enkel; cat > /dev/null; sleep 30'
print_overview
poll pane_has 'B i t t e   w a r t e n' || fail "no please-wait line while the command runs"
poll file_ready "$dir/enkel" || fail "the command did not start its process"
tm send-keys Escape
poll back_in_print_menu || fail "ESC did not end the wait"
poll reaped "$(cat "$dir/pid")" || fail "the command is still there after ESC"
poll reaped "$(cat "$dir/enkel")" || fail "the command's process in a session of its own is still there after ESC"
leave

# At a normal end what the command left running in the background is the user's: it keeps
# running; once it ends, tavo, which adopted it, reaps it.
start_with_printer 'setsid sleep 301 & echo $! > enkel; cat > /dev/null'
print_overview
poll back_in_print_menu || fail "the print menu did not come back"
poll file_ready "$dir/enkel" || fail "the command did not start its process"
leftover=$(cat "$dir/enkel")
process_gone "$leftover" && fail "the background process of a normal end was ended"
kill "$leftover"
poll reaped "$leftover" || fail "the ended background process was not reaped"
leave

# ESC while a slow command runs: the please-wait line shows, ESC ends the command.
start_with_printer 'echo $$ > pid; cat > gedruckt; exec sleep 30'
print_overview
poll pane_has 'B i t t e   w a r t e n' || fail "no please-wait line while the command runs"
poll file_ready "$dir/pid" || fail "the command did not start"
tm send-keys Escape
poll back_in_print_menu || fail "ESC did not end the wait"
poll process_gone "$(cat "$dir/pid")" || fail "the command is still running after ESC"
leave

# SIGTERM to tavo while a command runs ends both; the terminal is restored.
start_with_printer 'echo $$ > pid; cat > /dev/null; exec sleep 30'
print_overview
poll file_ready "$dir/pid" || fail "the command did not start"
poll pane_has 'B i t t e   w a r t e n' || fail "no please-wait line while the command runs"
expect_end_by_signal TERM:143
poll process_gone "$(cat "$dir/pid")" || fail "the command is still running after SIGTERM to tavo"

echo "tavo print command test passed"
