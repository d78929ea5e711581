#!/usr/bin/env bash
# The calendar program on terminals other than the usual: TERM unset, unknown, a terminal
# that cannot address the cursor (refused before the terminal is touched); terminals
# without an alternate screen (a clean screen for the shell afterwards); NO_COLOR and
# --mono (the monochrome adapter).
set -euo pipefail

tavo=$(realpath "$1")
source "$(dirname "$(realpath "$0")")/tmux_harness.sh"

# The attributes in force where a text first appears on a screen row (1 … 25), as
# "bold reverse" flags, replayed from the SGR sequences of capture-pane -e in front of it.
attributes_at() {
  local line bold=0 reverse=0 p
  line=$(tm capture-pane -e -p -S $(($1 - 1)) -E $(($1 - 1)))
  for p in $(printf '%s' "${line%%"$2"*}" | grep -o $'\e\\[[0-9;]*m' | tr -d '\033[m' |
    sed 's/^$/0/' | tr ';' ' '); do
    case $p in
      0) bold=0 reverse=0 ;;
      1) bold=1 ;;
      22) bold=0 ;;
      7) reverse=1 ;;
      27) reverse=0 ;;
    esac
  done
  echo "bold=$bold reverse=$reverse"
}
attributes_are() { [ "$(attributes_at "$1" "$2")" = "$3" ]; }
expect_attributes() {
  poll attributes_are "$@" || fail "attributes at '$2': $(attributes_at "$1" "$2"), expected $3"
}
# Any SGR colour parameter on the whole screen (39 and 49, the default colours, do not count).
screen_has_colour() {
  tm capture-pane -e -p | grep -o $'\e\\[[0-9;]*m' | tr -d '\033[m' | tr ';' '\n' |
    grep -Eqx '3[0-8]|4[0-8]|9[0-7]|10[0-7]'
}

# Refused terminals: one line naming the value and what is needed, exit status 1, and the
# terminal as it was: the same modes, no alternate screen, the shell's lines still there.
tic_dir=$work/terminfo
mkdir "$tic_dir"
printf 'tavo-hardcopy|a printing terminal,\n\thc, am, cols#132, bel=^G, cr=\\r, cud1=\\n, ind=\\n,\n' \
  >"$work/hardcopy.ti"
tic -o "$tic_dir" "$work/hardcopy.ti"
start_shell tmux-256color
for run in "unset|env -u TERM|TERM is not set" \
  "empty|env TERM=|TERM is not set" \
  "dumb|env TERM=dumb|'dumb' (TERM) cannot address" \
  "unknown|env TERM=no-such-terminal|unknown terminal type 'no-such-terminal'" \
  "hardcopy|env TERMINFO=$tic_dir TERM=tavo-hardcopy|'tavo-hardcopy' (TERM) cannot address"; do
  IFS='|' read -r name environment named <<<"$run"
  tm send-keys -l "clear; echo before-$name"
  tm send-keys Enter
  poll pane_has "before-$name" || fail "$name: the shell did not answer"
  run_program "$environment $tavo" "$work"
  expect_end 1
  [ "$(wc -l <"$work/stderr")" = 1 ] || fail "$name: not one line: $(cat "$work/stderr")"
  grep -qF -- "$named" "$work/stderr" || fail "$name: the message does not name $named: $(cat "$work/stderr")"
  [ "$(grep -o 'cursor' "$work/stderr" | wc -l)" = 1 ] ||
    fail "$name: the message does not say once what is needed: $(cat "$work/stderr")"
  flag_is '#{alternate_on}' 0 || fail "$name: the alternate screen was switched on"
  pane_has "before-$name" || fail "$name: the terminal was cleared"
done

# Without an alternate screen the program leaves a cleared screen with the cursor at the
# top left: the shell's prompt comes back on the first row of an empty screen.
for type in vt100 linux; do
  start_shell "$type"
  start_tavo "$(tavo_run_dir)"
  to_main_menu
  tm send-keys Escape
  expect_end 0
  capture_screen
  [ "${screen_rows[0]%% *}" = 'ready$' ] || fail "first row after the end: '${screen_rows[0]}'"
  for ((row = 1; row < 25; row++)); do
    [ -z "${screen_rows[row]// /}" ] || fail "row $((row + 1)) after the end: '${screen_rows[row]}'"
  done
done

# NO_COLOR set and not empty: a monochrome adapter with the monochrome set and MONOFARB.DAT
# (here the title in black on light grey, shown reversed), FARBE.DAT unread (its "abc"
# would be run-time error 106), and no colour sent to the terminal.
start_shell tmux-256color
dir=$(tavo_run_dir)
printf 'abc\r\n' >"$dir/FARBE.DAT"
printf '%s\r\n' 7 0 7 0 0 7 0 7 15 0 7 0 0 7 0 7 15 0 7 0 0 7 15 0 15 0 7 0 0 7 0 7 15 0 7 0 \
  >"$dir/MONOFARB.DAT"
run_program "env NO_COLOR=1 $tavo" "$dir"
poll text_at 25 1 'weiter mit (ENTER)' || fail "NO_COLOR: no introductory screen"
to_main_menu
expect_attributes 2 'Zandrovitalesk, Orlanbek' 'bold=0 reverse=1' # MONOFARB.DAT's title
expect_attributes 25 'Anzeige_auf_Bs' 'bold=1 reverse=0'           # highlighted item, 15 on 0
expect_attributes 25 'ruck' 'bold=0 reverse=1'                     # menu text, 0 on 7
! screen_has_colour || fail "NO_COLOR: colours were sent: $(tm capture-pane -e -p -S 1 -E 1 | od -c | head -3)"
tm send-keys Escape
expect_end 0

# --mono: the monochrome adapter with the monochrome set (the title 15 on 0, bright white on
# black: bold) and no colour sent; an empty NO_COLOR changes nothing (light cyan on blue).
run_program "env NO_COLOR= $tavo --mono" "$(tavo_run_dir)"
poll text_at 25 1 'weiter mit (ENTER)' || fail "--mono: no introductory screen"
to_main_menu
expect_attributes 2 'Zandrovitalesk, Orlanbek' 'bold=1 reverse=0'
! screen_has_colour || fail "--mono: colours were sent"
tm send-keys Escape
expect_end 0
run_program "env NO_COLOR= $tavo" "$(tavo_run_dir)"
poll text_at 25 1 'weiter mit (ENTER)' || fail "empty NO_COLOR: no introductory screen"
to_main_menu
expect_colour 1 'Zandrovitalesk' 36 96 44
tm send-keys Escape
expect_end 0

echo "tavo on refused, plain and colourless terminals passed"
