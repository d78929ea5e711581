#!/usr/bin/env bash
# The calendar program in tmux under random input for a while: rounds of random keys and
# pastes of random bytes (never ESC, which would end it from the main menu), each round
# followed by the keys that lead back to the main menu. The program must never end on
# its own, the main menu must come back each time with nothing left of the windows opened
# in the round (a balanced window stack), and ESC must end it with exit code 0.
#
#   tavo_soak_e2e_test.sh TAVO [SECONDS [SEED]]   default 60 s (TAVO_SOAK_SECONDS), seed from the clock
set -euo pipefail

tavo=$(realpath "$1")
seconds=${2:-${TAVO_SOAK_SECONDS:-60}}
seed=${3:-$((10#$(date +%N) % 100000))}
source "$(dirname "$(realpath "$0")")/tmux_harness.sh"
echo "soak for ${seconds}s, seed $seed (run again with: $0 TAVO $seconds $seed)"
RANDOM=$seed

# Keys of every dialog: hot letters, Enter, arrows, paging, F1, "?", digits, editing and
# control keys, Alt with letters, letters outside ASCII.
keys=(Enter Enter Enter Tab BTab BSpace Up Down Left Right Home End PPage NPage IC DC
  F1 F2 F5 F10 F12 C-Left C-Right C-Up C-Down C-PgUp C-y C-a C-j M-a M-d M-j M-x Space)
letters=(a d j u m t s n A D J U ? 1 2 3 4 5 6 7 8 9 0 9 9 9 9 x z ü ä Ö ß é)

# Random bytes other than ESC, from this run's seed, as a tmux buffer.
load_seeded_bytes() {
  LC_ALL=C awk -v n="$1" -v s="$2" 'BEGIN { srand(s); while (n-- > 0) {
      b = int(rand() * 256); if (b == 27) b = 26; printf "%c", b } }' >"$work/paste"
  tm load-buffer "$work/paste"
}

random_action() {
  case $((RANDOM % 10)) in
    0) load_seeded_bytes $((1 + RANDOM % 200)) "$RANDOM" && tm paste-buffer -r ;;
    1 | 2 | 3) tm send-keys -l "${letters[RANDOM % ${#letters[@]}]}" ;;
    *) tm send-keys "${keys[RANDOM % ${#keys[@]}]}" ;;
  esac
}

start_shell tmux-256color
start_tavo "$(tavo_run_dir)"
to_main_menu
menu_screen=$(tm capture-pane -p -N)
deadline=$(($(now_us) + seconds * 1000000))
rounds=0
while (($(now_us) < deadline)); do
  for ((i = 0; i < 5 + RANDOM % 20; i++)); do random_action; done
  wait_settled 120
  back_to_main_menu "$menu_screen"
  rounds=$((rounds + 1))
done
tm send-keys Escape
expect_end 0
[ ! -s "$work/stderr" ] || fail "standard error: $(cat "$work/stderr")"
echo "tavo soak passed: $rounds rounds in ${seconds}s, seed $seed"
