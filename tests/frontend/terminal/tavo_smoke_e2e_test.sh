#!/usr/bin/env bash
# End-to-end smoke run of the calendar program on a terminal of the given type: the
# introductory screen, the main menu and its colours, the help viewer opened with F1 and
# closed with ESC, and the end by ESC with the terminal as it was before the start.
set -euo pipefail

tavo=$(realpath "$1")
source "$(dirname "$(realpath "$0")")/tmux_harness.sh"

# The title line's date of the program file, as the program shows it (read before the
# start and when checked, in case the file is replaced in between).
program_stamp() { env -u TZ date -r "$tavo" '+%-d.%-m.%Y %-H:%M'; }
title_shown() {
  local title stamp
  for stamp in "$stamp_at_start" "$(program_stamp)"; do
    title="Zandrovitalesk, Orlanbek    K a l e n d e r   V. 4.5 Stand:$stamp"
    if text_at 2 $(((80 - ${#title}) / 2 + 1)) "$title"; then return 0; fi
  done
  return 1
}

start_shell "${2:-tmux-256color}"
stamp_at_start=$(program_stamp)
start_tavo "$(tavo_run_dir)"

# The introductory screen: the maker line centred in a double frame, the text below it.
# Everything is polled: the screen may still be arriving in the pane.
maker="Zandrovitalesk$(printf '%46s' '')1993"
rule=$(printf '═%.0s' {1..78})
poll text_at 1 1 "╔${rule}╗" || fail "no frame above the maker line"
poll text_at 2 1 "║       ${maker}       ║" || fail "maker line: '$(screen_row 2)'"
poll text_at 3 1 "╚${rule}╝" || fail "no frame below the maker line"
poll text_at 8 16 'Kalender fuer die Jahre 0 bis 9999 nach dem Prinzip' || fail "introduction"
poll text_at 14 16 'dem 01. Maerz 1700 eingefuehrt.' || fail "introduction"
poll text_at 16 51 'Version 4.5' || fail "version"

# Any key leads to the main menu under the title line with the program file's date.
to_main_menu
poll title_shown || fail "title line: '$(screen_row 2)'"
expect_colour 24 'Anzeige_auf_Bs' 37 97 44 # the highlighted item: white on blue
expect_colour 24 'D' 33 93 46              # hot letters: yellow on cyan
expect_colour 24 'J' 33 93 46
poll colour_is 24 'ruck' '34 46 0' || fail "item text: $(colour_at 24 'ruck')" # blue on cyan

# F1 opens the help of the main menu in a double frame; ESC gives the screen back.
menu_screen=$(tm capture-pane -p -e -N)
screen_is() { [ "$(tm capture-pane -p -e -N)" = "$1" ]; }
tm send-keys F1
poll text_at 6 19 "╔$(printf '═%.0s' {1..40})" || fail "no help window"
poll text_at 22 19 '╚' || fail "help window frame"
poll text_at 21 20 ' Abbruch mit (ESC)' || fail "no help status line"
tm send-keys Escape
poll screen_is "$menu_screen" || fail "the screen under the help was not restored"

# ESC ends the program.
tm send-keys Escape
expect_end 0
[ ! -s "$work/stderr" ] || fail "standard error: $(cat "$work/stderr")"

echo "tavo smoke run on $term passed"
