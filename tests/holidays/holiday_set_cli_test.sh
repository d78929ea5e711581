#!/usr/bin/env bash
# Choosing a holiday set on the command lines of tavo and tavo-script: a set's name, a rule
# file of one's own, "list", an unknown name, TAVO_HOLIDAYS, and the option against a
# KALENDER.DAT in the current directory. The marks are read from the year overview that
# tavo-script writes into KALENDER.TXT.
#
#   holiday_set_cli_test.sh TAVO TAVO_SCRIPT
set -u
tavo=$1
script=$2
source "$(dirname "$(realpath "$0")")/../support/script_checks.sh"
unset TAVO_HOLIDAYS

# The mark after DAY.MONTH in the overview KALENDER.TXT of DIR: "^", "*" or a blank.
mark_of() {
  awk -v day="$1" -v month="$2" '
    BEGIN { band = int((month - 1) / 3); k = (month - 1) % 3 }
    NR >= 4 + 8 * band && NR <= 10 + 8 * band {
      for (cell = 0; cell < 6; cell++) {
        text = substr($0, 21 * k + 4 + 3 * cell, 3)
        if (substr(text, 1, 2) + 0 == day) printf "%s", substr(text, 3, 1)
      }
    }' "$3/KALENDER.TXT"
}

# The overview of 2026 into DIR/KALENDER.TXT, with further arguments for tavo-script.
overview() {
  local dir=$1
  shift
  rm -f "$dir/KALENDER.TXT"
  echo 'xDUK<Esc><Esc>' | "$script" --dir "$dir" --date 2026-01-01 "$@" >"$work/screen" 2>"$work/err"
}

# 25 lines, CR LF: the holiday rules given, "0000" to line 22, Shrove Tuesday, "0000" twice.
rule_file() {
  local file=$1 count=0
  shift
  : >"$file"
  for code in "$@"; do
    printf '%s\r\n' "$code" >>"$file"
    count=$((count + 1))
  done
  while [ "$count" -lt 22 ]; do
    printf '0000\r\n' >>"$file"
    count=$((count + 1))
  done
  printf 'O-47\r\n0000\r\n0000\r\n' >>"$file"
}

dir=$work/cwd
mkdir -p "$dir" "$work/own"

# A set by name: Bavaria has 15 August and 1 November, not 31 October or 8 March.
overview "$dir" --holidays bayern
check "bayern: exit status" 0 $?
check "bayern: 15 August" "^" "$(mark_of 15 8 "$dir")"
check "bayern: 1 November" "^" "$(mark_of 1 11 "$dir")"
check "bayern: 31 October" " " "$(mark_of 31 10 "$dir")"
check "bayern: Shrove Tuesday 17 February" "*" "$(mark_of 17 2 "$dir")"
overview "$dir" --holidays sachsen
check "sachsen: day of repentance 18 November" "^" "$(mark_of 18 11 "$dir")"
check "sachsen: 1 November" " " "$(mark_of 1 11 "$dir")"

# A rule file of one's own, by a relative and by an absolute path.
rule_file "$work/own/mine.dat" " 2 2" "O+00"
(cd "$work" && overview "$dir" --holidays own/mine.dat)
check "relative path: 2 February" "^" "$(mark_of 2 2 "$dir")"
check "relative path: Easter Sunday 5 April" "^" "$(mark_of 5 4 "$dir")"
check "relative path: 1 January" " " "$(mark_of 1 1 "$dir")"
overview "$dir" --holidays "$work/own/mine.dat"
check "absolute path: 2 February" "^" "$(mark_of 2 2 "$dir")"

# A short rule file goes through the same reader: the same alert, then its rules.
printf ' 2 2\r\n' >"$work/own/short.dat"
echo '<snap>' | "$script" --dir "$dir" --holidays "$work/own/short.dat" >"$work/screen" 2>/dev/null
grep -q 'Fehler in Kalenderdatei!' "$work/screen" || fail "short file: no alert"

# The option wins over KALENDER.DAT in the current directory, which holds only 2 February.
rule_file "$dir/KALENDER.DAT" " 2 2"
overview "$dir"
check "KALENDER.DAT alone: 2 February" "^" "$(mark_of 2 2 "$dir")"
check "KALENDER.DAT alone: 1 January" " " "$(mark_of 1 1 "$dir")"
overview "$dir" --holidays berlin
check "--holidays over KALENDER.DAT: 2 February" " " "$(mark_of 2 2 "$dir")"
check "--holidays over KALENDER.DAT: 8 March" "^" "$(mark_of 8 3 "$dir")"
rm "$dir/KALENDER.DAT"

# TAVO_HOLIDAYS when no option is given; the option wins over it; empty means none.
TAVO_HOLIDAYS=berlin overview "$dir"
check "TAVO_HOLIDAYS=berlin: 8 March" "^" "$(mark_of 8 3 "$dir")"
TAVO_HOLIDAYS=berlin overview "$dir" --holidays bayern
check "--holidays over TAVO_HOLIDAYS: 8 March" " " "$(mark_of 8 3 "$dir")"
check "--holidays over TAVO_HOLIDAYS: 6 January" "^" "$(mark_of 6 1 "$dir")"
TAVO_HOLIDAYS= overview "$dir"
check "empty TAVO_HOLIDAYS: the built-in 31 October" "^" "$(mark_of 31 10 "$dir")"

# list: every set with its title, on standard output, for both programs and the variable.
for run in "$tavo --holidays list" "$script --holidays list" "env TAVO_HOLIDAYS=list $tavo"; do
  $run </dev/null >"$work/out" 2>"$work/err"
  check "$run: exit status" 0 $?
  check "$run: sets listed" 19 "$(wc -l <"$work/out")"
  grep -Eq '^bayern +Bayern \(DE-BY\)$' "$work/out" || fail "$run: no line for bayern"
  grep -Eq '^oesterreich +Oesterreich \(AT\)$' "$work/out" || fail "$run: no line for oesterreich"
  [ ! -s "$work/err" ] || fail "$run: error output '$(cat "$work/err")'"
done

# An unknown name: one line that lists the names; exit 2 (tavo) or 248 (tavo-script, as for
# every bad command line of it); nothing else happens.
for run in "$tavo:2" "$script:248"; do
  exe=${run%:*}
  "$exe" --holidays atlantis </dev/null >"$work/out" 2>"$work/err"
  check "$exe atlantis: exit status" "${run##*:}" $?
  check "$exe atlantis: error lines" 1 "$(wc -l <"$work/err")"
  grep -Eq "no holiday set or file 'atlantis' \(sets: baden-wuerttemberg, .*bayern, .*thueringen\)" \
    "$work/err" || fail "$exe atlantis: error '$(cat "$work/err")'"
  [ ! -s "$work/out" ] || fail "$exe atlantis: output '$(head -1 "$work/out")'"
done
TAVO_HOLIDAYS=atlantis "$tavo" </dev/null >/dev/null 2>"$work/err"
check "TAVO_HOLIDAYS=atlantis: exit status" 2 $?
# A known name passes the command line: tavo then stops only for want of a terminal.
"$tavo" --holidays bayern </dev/null >/dev/null 2>"$work/err"
check "tavo --holidays bayern without a terminal" \
  "1 tavo: standard input and output must be a terminal" "$? $(cat "$work/err")"

[ "$failures" -eq 0 ] && echo "holiday set command lines: all cases passed"
exit "$failures"
