# Shared helpers of the end-to-end tests: a program on the terminal front end runs in a
# private tmux server, is driven by key names and is checked on the captured pane. Waits
# poll the pane every 50 ms; nothing sleeps a fixed time. Sourced by the test scripts,
# which set "set -euo pipefail" themselves.
#
# Rows and columns given to these helpers count from 1, as on the PC screen, except for
# row_is and colour_at, which take the 0-based line number of capture-pane.

if ! command -v tmux >/dev/null; then
  echo "tmux is not installed" >&2
  exit 77
fi

# Character-wise substrings of the captured UTF-8 screen lines.
export LC_ALL=C.UTF-8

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
# The shell of a pane just ended may still write its last files into the work directory
# (the exit code, the terminal's mode) while it is removed: a second try gets them.
cleanup() {
  stop_server
  rm -rf "$work" 2>/dev/null || { sleep 0.5; rm -rf "$work"; }
}
trap cleanup EXIT

# What a test sets to have a failure replayed: replay_hint, the command that runs it
# again; replay_input, a file of input bytes, printed in base64 for the hint's FILE.
replay_hint=""
replay_input=""
fail() {
  echo "FAIL (TERM=$term): $*" >&2
  echo "--- pane:" >&2
  tm capture-pane -p >&2 || true
  if [ -s "$work/stderr" ]; then
    echo "--- standard error:" >&2
    cat "$work/stderr" >&2
  fi
  if [ -n "$replay_input" ] && [ -s "$replay_input" ]; then
    echo "--- input, base64 (base64 -d >FILE to replay):" >&2
    base64 "$replay_input" >&2
  fi
  [ -z "$replay_hint" ] || echo "--- replay: $replay_hint" >&2
  exit 1
}

# Polls until the command succeeds, every 50 ms for at most 10 s.
now_us() { echo "${EPOCHREALTIME/./}"; }
poll() {
  local deadline=$(($(now_us) + 10000000))
  until "$@"; do
    (($(now_us) < deadline)) || return 1
    sleep 0.05
  done
}
# grep reads a here-string, not a pipe: under pipefail a grep -q that stops reading early
# would fail the pipeline by the writer's SIGPIPE.
pane_has() { grep -qF -- "$1" <<<"$(tm capture-pane -p)"; }
pane_lacks() { ! pane_has "$1"; }
row_is() { [ "$(tm capture-pane -p -S "$1" -E "$1")" = "$2" ]; }
file_ready() { [ -s "$1" ]; }

# Screen row n (1 … 25) with its trailing blanks.
screen_row() { tm capture-pane -p -N -S $(($1 - 1)) -E $(($1 - 1)); }
# The whole screen into the array screen_rows, row n at index n - 1.
# shellcheck disable=SC2034 # read by the tests
capture_screen() { mapfile -t screen_rows < <(tm capture-pane -p -N); }
# The text of the given length from row, column on.
screen_text() {
  local line
  line=$(screen_row "$1")
  printf '%s' "${line:$(($2 - 1)):$3}"
}
text_at() { [ "$(screen_text "$1" "$2" ${#3})" = "$3" ]; }
# A tmux format of the pane, such as #{alternate_on} or #{cursor_flag}.
pane_flag() { tm display-message -p "$1"; }
flag_is() { [ "$(pane_flag "$1")" = "$2" ]; }

# A fresh server with a plain shell whose environment holds only what is pinned here.
start_shell() {
  term=$1
  local locale=${2-LC_CTYPE=C.UTF-8}
  stop_server
  servers=$((servers + 1))
  socket="tavo-e2e-$$-$servers" # a new name: a server just killed may still hold the old
  tm new-session -d -x 80 -y 25 \
    "env -i PATH=/usr/bin:/bin HOME=$work $locale TERM=$term PS1='ready\$ ' bash --norc --noprofile"
  tm set -s escape-time 0
  poll pane_has 'ready$' || fail "the shell did not start"
}

# Runs a program from the shell in the directory given, between two stty -g; its pid and
# exit code go to files, its standard error too unless the third argument is "tty".
run_program() {
  local program=$1 dir=$2 errors="2>$work/stderr"
  [ "${3-}" != tty ] || errors=""
  rm -f "$work"/{before,after,rc,pid,stderr}
  input_target=0
  tm send-keys -l "cd $dir; ulimit -c 0; stty -g >$work/before; sh -c 'echo \$\$ >$work/pid; exec $program' $errors; echo \$? >$work/rc; stty -g >$work/after"
  tm send-keys Enter
}
program_pid() { cat "$work/pid"; }

# Waits for the program's end and checks its exit code and the restored terminal: the
# same modes as before, the cursor visible and, where the entry has an alternate screen,
# the shell's own screen back.
expect_end() {
  local code=$1
  poll file_ready "$work/after" || fail "the program did not end"
  [ "$(cat "$work/rc")" = "$code" ] || fail "exit code $(cat "$work/rc"), expected $code"
  cmp -s "$work/before" "$work/after" ||
    fail "terminal modes changed: $(cat "$work/before") -> $(cat "$work/after")"
  poll flag_is '#{cursor_flag}' 1 || fail "the cursor is still hidden"
  if grep -q 'rmcup=' <<<"$(infocmp -1 "$term")"; then
    poll flag_is '#{alternate_on}' 0 || fail "the alternate screen is still on"
    poll pane_lacks '╔' || fail "the full-screen display was not left"
  fi
}

# Sends a fatal or terminating signal to the running program and checks its end: 128 +
# the signal, or 1 where a sanitizer's handler, which comes after ours, reports and exits.
expect_end_by_signal() {
  local signal=${1%%:*} code=${1##*:}
  kill -s "$signal" "$(program_pid)"
  if poll file_ready "$work/rc" && grep -q 'Sanitizer' "$work/stderr" 2>/dev/null; then code=1; fi
  expect_end "$code"
}

# The colours in force where a text first appears on a row (0-based), as "foreground
# background bold", replayed from the SGR sequences of capture-pane -e in front of it.
colour_at() {
  local line fg=- bg=- bold=0 p i
  line=$(tm capture-pane -e -p -S "$1" -E "$1")
  local params=()
  mapfile -t params < <(printf '%s' "${line%%"$2"*}" | grep -o $'\e\\[[0-9;]*m' |
    tr -d '\033[m' | tr ';' '\n')
  for ((i = 0; i < ${#params[@]}; i++)); do
    p=${params[i]:-0}
    case $p in
      0) fg=- bg=- bold=0 ;;
      1) bold=1 ;;
      22) bold=0 ;;
      3[0-7] | 9[0-7]) fg=$p ;;
      39) fg=- ;;
      4[0-7] | 10[0-7]) bg=$p ;;
      49) bg=- ;;
      38 | 48) i=$((i + 2)) ;; # 256-colour form: not used for the 16 colours
    esac
  done
  echo "$fg $bg $bold"
}

# A bright foreground (or the base colour in bold) on a background where the text starts.
has_colour() {
  case $(colour_at "$1" "$2") in
    "$4 $5 "? | "$3 $5 1") return 0 ;;
    *) return 1 ;;
  esac
}
expect_colour() {
  local row=$1 text=$2 base=$3 bright=$4 background=$5
  poll has_colour "$@" ||
    fail "colours '$(colour_at "$row" "$text")' at '$text', expected $bright (or bold $base) on $background"
}
colour_is() { [ "$(colour_at "$1" "$2")" = "$3" ]; }

# A fresh directory to run in, holding copies of the data files that lie beside the
# program, so that files the program writes stay out of the build tree.
make_run_dir() {
  local bin_dir=$1 dir
  dir=$(mktemp -d "$work/run.XXXXXX")
  find "$bin_dir" -maxdepth 1 -type f ! -perm -u+x -exec cp -t "$dir" {} +
  echo "$dir"
}

# The calendar program. The test sets tavo to the program's path; it runs from a fresh
# directory with copies of its data files.
tavo_run_dir() { make_run_dir "$(dirname "${tavo:?}")"; }
# Starts tavo in the directory given and waits for the introductory screen.
start_tavo() {
  run_program "${tavo:?}" "$@"
  poll text_at 25 1 'weiter mit (ENTER)' || fail "no introductory screen"
}
# Leaves the introductory screen with a key and waits for the main menu.
main_menu='         Anzeige_auf_Bs             Druck             Jahr'
to_main_menu() {
  tm send-keys -l x
  poll row_is 24 "$main_menu" || fail "no main menu"
}

# Polls like poll, for at most the given number of seconds.
poll_for() {
  local deadline=$(($(now_us) + $1 * 1000000))
  shift
  until "$@"; do
    (($(now_us) < deadline)) || return 1
    sleep 0.05
  done
}

program_running() { [ ! -e "$work/rc" ] && kill -0 "$(program_pid)" 2>/dev/null; }

# The kernel's wait channel of a sleeping process, read once from a process of our own:
# where it is known, a program that waits in poll has taken all its input (poll would
# return at once otherwise, and the program polls only with no key left to handle); where
# it is not, the pane alone tells that it is done. The sleeper is stopped only once it
# runs sleep: before, it is a copy of this shell, which a signal would make run the exit
# trap, removing the work directory. Its wait channel reads 0 until it is fully asleep,
# and always where the kernel does not tell it: that costs two seconds here.
shows_wchan() {
  [ "$(<"/proc/$1/comm")" = sleep ] || return 1
  case $(<"/proc/$1/wchan") in "" | 0) return 1 ;; esac
} 2>/dev/null
runs_sleep() { [ "$(<"/proc/$1/comm")" = sleep ]; } 2>/dev/null
probe_wchan() {
  local sleeper
  wchan_known=0
  sleep 10 &
  sleeper=$!
  if poll_for 2 shows_wchan "$sleeper"; then wchan_known=1; fi
  if poll runs_sleep "$sleeper"; then kill "$sleeper"; fi
  wait "$sleeper" 2>/dev/null || true
}
probe_wchan

# The bytes the program has read so far (rchar), into input_read, where the kernel counts
# them. A key the harness sent may still be on its way through tmux while the program
# waits and the pane is unchanged: the senders below note the bytes with expect_input, and
# wait_settled first waits until the program has read that many. rchar counts the reads
# of files as well, so this is a lower bound; it is exact for a key sent to a program
# that has settled, as the closing keys are.
io_known=0
[ ! -r /proc/self/io ] || io_known=1
input_target=0
input_read=0
read_count() {
  local key value
  input_read=0
  { while read -r key value; do
    [ "$key" != rchar: ] || input_read=$value
  done <"/proc/$(program_pid)/io"; } 2>/dev/null || true
}
# Notes that at least n more bytes go to the program; call it just before sending them.
expect_input() {
  read_count
  ((input_read < input_target)) || input_target=$input_read
  input_target=$((input_target + $1))
}
input_taken() {
  ((io_known)) || return 0
  read_count
  ((input_read >= input_target))
}
# A key by its tmux name, and a text, as the program's input.
send_key() {
  expect_input 1 # a named key sends one byte at least
  tm send-keys "$1"
}
send_text() {
  expect_input "$(printf %s "$1" | wc -c)"
  tm send-keys -l "$1"
}
# The buffer as loaded from the file, pasted.
paste_file() {
  expect_input "$(wc -c <"$1")"
  tm paste-buffer -r
}

waits_in_poll() {
  ((wchan_known)) || return 0
  case $(cat "/proc/$(program_pid)/wchan" 2>/dev/null) in *poll*) return 0 ;; *) return 1 ;; esac
}
pane_settles() {
  local pane
  pane=$(tm capture-pane -p -N)
  if [ "$pane" = "$settle_pane" ] && waits_in_poll; then
    settle_count=$((settle_count + 1))
  else
    settle_count=0
  fi
  settle_pane=$pane
  ((settle_count >= 3))
}
settled_or_ended() {
  program_running || return 0
  if ! input_taken; then
    settle_count=0
    return 1
  fi
  pane_settles
}
# Waits until the program has read and handled all its input and the pane stays as it
# is; fails where the program ends instead.
wait_settled() {
  settle_count=0
  settle_pane=""
  poll_for "${1:-60}" settled_or_ended ||
    fail "the program did not settle (read $input_read of $input_target bytes)"
  program_running || fail "the program ended on its own (exit code $(cat "$work/rc" 2>/dev/null))"
}

# Keys that lead back to the main menu from any state: ESC leaves menus, alerts, the help
# and the printer prompt; Ctrl-Y, a digit and Enter leave a month field; four digits and
# Enter a year field; Enter a banner line; "a" answers Abbruch. Rounds alternate between
# three and four ESC, so that a field whose ESC brings up an alert is met in both parities.
closing_keys() {
  local escapes=(Escape Escape Escape)
  (($1 % 2 == 0)) || escapes+=(Escape)
  echo "${escapes[*]} C-y 1 Enter 1 1 1 1 Enter a Escape Escape Escape"
}
# Sends closing keys one at a time, each after the program has settled, until the screen
# is the main menu screen given (text of capture-pane -p -N) again, with nothing left of
# the windows opened since: a window stack left unbalanced would leave its windows there,
# and the next ESC would end the program. Fails where the program ends.
back_to_main_menu() {
  local screen=$1 round key
  for round in 1 2 3 4 5 6 7 8 9 10; do
    for key in $(closing_keys "$round"); do
      wait_settled
      [ "$(tm capture-pane -p -N)" != "$screen" ] || return 0
      send_key "$key"
    done
  done
  fail "the main menu did not come back"
}

# Random bytes without ESC, so that a paste cannot end the program, as a tmux buffer; and
# without J and j, which open the year dialog: it cannot be left without a valid year, and
# each key that its full field refuses beeps for 200 ms, so a paste of thousands of random
# keys in it would beep for many minutes (the dialog has its own tests).
load_random_bytes() {
  head -c "$1" /dev/urandom | tr -d '\033Jj' >"$work/paste"
  tm load-buffer "$work/paste"
}
