#!/usr/bin/env bash
# End-to-end test of the terminal front end: the probe program runs in a private tmux
# server, is driven by key names and checked on the captured pane: code page 437 glyphs,
# colours, keys, the terminal modes after the end, and the ends by ESC, by a run-time
# error and by signals. Waits poll the pane every 50 ms; nothing sleeps a fixed time.
set -euo pipefail

probe=$(realpath "$1")
source "$(dirname "$(realpath "$0")")/tmux_harness.sh"
probe_dir=$work/probe
mkdir "$probe_dir"

# Runs the probe from the shell between two stty -g; its pid, exit code and standard error
# go to files.
start_probe() {
  run_program "$probe" "$probe_dir"
  poll row_is 4 'Taste: -' || fail "the probe did not start"
}

# Sends a key by tmux key name (or -l text) and waits for its codes on row 4.
expect_key() {
  local expected=$1
  shift
  tm send-keys "$@"
  poll row_is 4 "Taste: $expected" || fail "key $* did not give '$expected'"
}

smoke_run() {
  start_shell "$1"
  start_probe
  poll pane_has '╔═══╗' || fail "frame glyphs missing"
  poll pane_has '║▒☺↑║' || fail "glyphs missing"
  row_is 6 'Modus 3' || fail "not a colour adapter"
  expect_colour 0 '╔' 33 93 44  # yellow on blue
  expect_colour 1 '▒' 37 97 41  # white on red
  expect_key '0 59' F1
  expect_key '0 115' C-Left
  expect_key '0 116' C-Right
  expect_key '0 71' Home
  expect_key '0 79' End
  expect_key '0 72' Up
  expect_key '0 134' F12
  expect_key '0 45' M-x
  expect_key '132' -l 'ä'
  expect_key '225' -l 'ß'
  expect_key '13' Enter
  expect_key '8' BSpace
  expect_key '3' C-c
  expect_key '19' C-s
  expect_key '17' C-q
  expect_key '26' C-z
  expect_key '65' -l 'A'
  tm send-keys Escape
  expect_end 0
}

for t in tmux-256color screen xterm-256color; do
  smoke_run "$t"
done

# No colours: a monochrome adapter, intensity as bold. No locale either: C.UTF-8 stands in
# for the glyphs.
start_shell vt100 ""
start_probe
poll row_is 6 'Modus 7' || fail "not a monochrome adapter"
pane_has '║▒☺↑║' || fail "glyphs missing"
[ "$(colour_at 0 '╔')" = "- - 1" ] || fail "attribute 1Eh not intense: $(colour_at 0 '╔')"
[ "$(colour_at 4 'Taste')" = "- - 0" ] || fail "attribute 07h not normal: $(colour_at 4 'Taste')"
expect_key '0 59' F1
tm send-keys Escape
expect_end 0

# A terminal too small shows the notice until it is large enough again.
start_shell tmux-256color
start_probe
tm resize-window -x 60 -y 20
poll pane_has 'Bitte das Terminal auf mindestens 80 x 25 vergroessern' || fail "no size notice"
tm resize-window -x 100 -y 30
poll pane_has '║▒☺↑║' || fail "screen not shown again after resizing"
pane_lacks 'Bitte das Terminal' || fail "size notice left after resizing"
tm resize-window -x 80 -y 25

# A run-time error: the terminal is restored, then the message goes to standard error.
expect_key '0 59' F1
tm send-keys -l h
expect_end 7
grep -qx 'Runtime error 7' "$work/stderr" || fail "stderr: $(cat "$work/stderr")"

# SIGTERM and SIGHUP from outside end the run through the normal exit path (exit code
# 128 + the signal); SIGSEGV and SIGABRT restore the terminal and die of the signal, which
# the shell reports as 128 + the signal as well.
# In a sanitizer build the sanitizer's handler, which comes next, reports and exits with 1.
for signal in TERM:143 HUP:129 SEGV:139 ABRT:134; do
  start_probe
  expect_end_by_signal "$signal"
done

echo "terminal end-to-end test passed"
