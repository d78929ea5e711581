#!/usr/bin/env bash
# End-to-end run of the screen calendar: from today's month, Right across the next year
# boundary and Left back again. After each key the shown month (its header and which day
# stands in which weekday row and week column) is compared with a calendar worked out
# here from date(1), independently of the program.
set -euo pipefail

tavo=$(realpath "$1")
source "$(dirname "$(realpath "$0")")/tmux_harness.sh"

month_names=(- Januar Februar Maerz April Mai Juni Juli August September Oktober November
  Dezember)

# expected["year month"]: the seven weekday rows of the 18-column block as patterns. A day
# is its number right-aligned in two columns and a mark: "^" on 1 January and on 25 and 26
# December (fixed holidays in every rule set in use), otherwise a blank, "^" or "*". A
# cell without a day is three blanks.
declare -A expected
build_expected() {
  local y=$1 m=$2 first d w column=0 key cell r pattern
  local -a rows=()
  first=$(printf '%04d-%02d-01' "$y" "$m")
  local -a cells=()
  while read -r dm d w; do
    [ "$dm" = "$(printf '%02d' "$m")" ] || break
    d=$((10#$d))
    if ((d > 1 && w == 1)); then column=$((column + 1)); fi
    key="$d.$m"
    case $key in
      1.1 | 25.12 | 26.12) cell=$(printf '%2d\\^' "$d") ;;
      *) cell=$(printf '%2d[ ^*]' "$d") ;;
    esac
    cells[(w - 1) * 6 + column]=$cell
  done < <(for ((d = 0; d < 31; d++)); do echo "$first +$d days"; done |
    date -f - '+%m %d %u')
  for ((r = 0; r < 7; r++)); do
    pattern=""
    for ((column = 0; column < 6; column++)); do
      pattern+=${cells[r * 6 + column]:-'   '}
    done
    rows+=("^${pattern}\$")
  done
  expected["$y $m"]=$(printf '%s\n' "${rows[@]}")
}

# The month shown: header "Monatsname YYYY" padded after the name, then the block.
header_of() { printf '%-19s' "${month_names[$2]} $1"; }
month_shown() {
  local y=$1 m=$2 r=8 pattern
  capture_screen
  [ "${screen_rows[6]:42:19}" = "$(header_of "$y" "$m")" ] || return 1
  while read -r pattern; do
    [[ ${screen_rows[r]:42:18} =~ $pattern ]] || return 1
    r=$((r + 1))
  done <<<"${expected["$y $m"]}"
}
expect_month() {
  poll month_shown "$1" "$2" || {
    echo "expected $(header_of "$1" "$2"):" >&2
    echo "${expected["$1 $2"]}" >&2
    fail "month $2 of $1 not shown as expected"
  }
}

# The program reads the date in an environment without TZ.
today() { env -u TZ date '+%Y %-m'; }
header_is() { [ "$(screen_text 7 43 19)" = "$(header_of "$1" "$2")" ]; }

start_shell tmux-256color
read -r year month < <(today)
start_tavo "$(tavo_run_dir)"
to_main_menu
tm send-keys -l A
# A month that began just after the date was read here: the program's today is the new one.
poll header_is "$year" "$month" || read -r year month < <(today)

# Right until February of the next year: 13 presses at most (from January).
presses=$((14 - month))
months=()
y=$year m=$month
for ((i = 0; i <= presses; i++)); do
  months+=("$y $m")
  build_expected "$y" "$m"
  if ((m == 12)); then y=$((y + 1)) m=1; else m=$((m + 1)); fi
done

expect_month "$year" "$month"
weekdays=(Mo Di Mi Do Fr Sa So)
for ((r = 0; r < 7; r++)); do
  text_at $((9 + r)) 40 "${weekdays[r]} " || fail "weekday column"
done

for ((i = 1; i <= presses; i++)); do
  tm send-keys Right
  read -r y m <<<"${months[i]}"
  expect_month "$y" "$m"
done
for ((i = presses - 1; i >= 0; i--)); do
  tm send-keys Left
  read -r y m <<<"${months[i]}"
  expect_month "$y" "$m"
done

# ESC back to the main menu, ESC to the end.
tm send-keys Escape
poll row_is 24 "$main_menu" || fail "not back in the main menu"
tm send-keys Escape
expect_end 0

echo "tavo screen calendar test passed"
