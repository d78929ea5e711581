#!/usr/bin/env bash
# End-to-end test of the terminal front end: the probe program runs in a private tmux
# server, is driven by key names and checked on the captured pane: code page 437 glyphs,
# colours, keys, the terminal modes after the end, and the ends by ESC, by a run-time
# error and by signals. Waits poll the pane every 50 ms; nothing sleeps a fixed time.
set -euo pipefail

probe=$(realpath "$1")
if ! command -v tmux >/dev/null; then
  echo "tmux is not installed" >&2
  exit 77
fi

work=$(mktemp -d /tmp/tavo-e2e.XXXXXX)
export TMUX_TMPDIR=$work
unset TMUX
socket=""
servers=0
term=""

tm() { tmux -L "$socket" -f /dev/null "$@"; }
server_gone() { ! tm list-sessions >/dev/null 2>&1; }
stop_server() {
  [ -n "$socket" ] || return 0
  tm kill-server 2>/dev/null || true
  poll server_gone || true
}
cleanup() {
  stop_server
  rm -rf "$work"
}
trap cleanup EXIT

fail() {
  echo "FAIL (TERM=$term): $*" >&2
  echo "--- pane:" >&2
  tm capture-pane -p >&2 || true
  exit 1
}

# Polls until the command succeeds, every 50 ms for at most 10 s.
poll() {
  local i
  for ((i = 0; i < 200; i++)); do
    if "$@"; then return 0; fi
    sleep 0.05
  done
  return 1
}
pane_has() { tm capture-pane -p | grep -qF -- "$1"; }
pane_lacks() { ! pane_has "$1"; }
row_is() { [ "$(tm capture-pane -p -S "$1" -E "$1")" = "$2" ]; }
file_ready() { [ -s "$1" ]; }

# A fresh server with a plain shell whose environment holds only what is pinned here.
start_shell() {
  term=$1
  local locale=${2-LC_CTYPE=C.UTF-8}
  stop_server
  servers=$((servers + 1))
  socket="tavo-e2e-$$-$servers"  # a new name: a server just killed may still hold the old
  tm new-session -d -x 80 -y 25 \
    "env -i PATH=/usr/bin:/bin HOME=$work $locale TERM=$term PS1='ready\$ ' bash --norc --noprofile"
  tm set -s escape-time 0
  poll pane_has 'ready$' || fail "the shell did not start"
}

# Runs the probe from the shell between two stty -g; its pid, exit code and standard error
# go to files.
start_probe() {
  rm -f "$work"/{before,after,rc,pid,stderr}
  tm send-keys -l "ulimit -c 0; stty -g >$work/before; sh -c 'echo \$\$ >$work/pid; exec $probe' 2>$work/stderr; echo \$? >$work/rc; stty -g >$work/after"
  tm send-keys Enter
  poll row_is 4 'Taste: -' || fail "the probe did not start"
}

# Sends a key by tmux key name (or -l text) and waits for its codes on row 4.
expect_key() {
  local expected=$1
  shift
  tm send-keys "$@"
  poll row_is 4 "Taste: $expected" || fail "key $* did not give '$expected'"
}

# Waits for the probe's end and checks its exit code and the restored terminal.
expect_end() {
  local code=$1
  poll file_ready "$work/after" || fail "the probe did not end"
  [ "$(cat "$work/rc")" = "$code" ] || fail "exit code $(cat "$work/rc"), expected $code"
  cmp -s "$work/before" "$work/after" ||
    fail "terminal modes changed: $(cat "$work/before") -> $(cat "$work/after")"
  # Where the entry has an alternate screen, leaving it gives the shell's screen back.
  if infocmp -1 "$term" | grep -q 'rmcup='; then
    poll pane_lacks '╔' || fail "the full-screen display was not left"
  fi
}

# The colours in force where a text first appears on a row, as "foreground background
# bold", replayed from the SGR sequences of capture-pane -e in front of it.
colour_at() {
  local line fg=- bg=- bold=0 p i
  line=$(tm capture-pane -e -p -S "$1" -E "$1")
  local params=()
  mapfile -t params < <(printf '%s' "${line%%"$2"*}" | grep -o $'\e\\[[0-9;]*m' |
    tr -d '\033[m' | tr ';' '\n')
  for ((i = 0; i < ${#params[@]}; i++)); do
    p=${params[i]:-0}
    case $p in
      0) fg=-; bg=-; bold=0 ;;
      1) bold=1 ;;
      22) bold=0 ;;
      3[0-7] | 9[0-7]) fg=$p ;;
      39) fg=- ;;
      4[0-7] | 10[0-7]) bg=$p ;;
      49) bg=- ;;
      38 | 48) i=$((i + 2)) ;;  # 256-colour form: not used for the 16 colours
    esac
  done
  echo "$fg $bg $bold"
}

# A bright foreground (or the base colour in bold) on a background where the text starts.
expect_colour() {
  local row=$1 text=$2 base=$3 bright=$4 background=$5 colours
  colours=$(colour_at "$row" "$text")
  case $colours in
    "$bright $background "? | "$base $background 1") ;;
    *) fail "colours '$colours' at '$text', expected $bright (or bold $base) on $background" ;;
  esac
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
  kill -s "${signal%%:*}" "$(cat "$work/pid")"
  code=${signal##*:}
  if poll file_ready "$work/rc" && grep -q 'Sanitizer' "$work/stderr"; then code=1; fi
  expect_end "$code"
done

echo "terminal end-to-end test passed"
