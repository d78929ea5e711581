#!/usr/bin/env bash
# Pastes of random bytes (invalid UTF-8 among them, no ESC) into the calendar program: it
# takes every byte as a key or drops it, never as the end of its input; afterwards it
# still answers keys, its main menu comes back intact and ESC ends it with exit code 0.
set -euo pipefail

tavo=$(realpath "$1")
source "$(dirname "$(realpath "$0")")/tmux_harness.sh"

start_shell tmux-256color
for size in 6000 20000; do
  start_tavo "$(tavo_run_dir)"
  to_main_menu
  menu_screen=$(tm capture-pane -p -N)
  load_random_bytes "$size"
  tm paste-buffer -r
  wait_settled 120
  back_to_main_menu "$menu_screen"
  # ncurses dropped the valid bytes after an invalid one: the keys after this byte arrive.
  tm send-keys -H ff
  tm send-keys F1
  poll pane_has ' Abbruch mit (ESC)' || fail "no help after the paste of $size bytes"
  tm send-keys Escape
  poll pane_lacks ' Abbruch mit (ESC)' || fail "the help did not close"
  tm send-keys -H ff c3
  tm send-keys -l j
  poll pane_has 'Jahr?' || fail "no year selection after invalid bytes"
  tm send-keys Enter
  back_to_main_menu "$menu_screen"
  tm send-keys Escape
  expect_end 0
  [ ! -s "$work/stderr" ] || fail "standard error: $(cat "$work/stderr")"
done

echo "tavo paste run passed"
