#!/usr/bin/env bash
# The command lines of tavo, tavo-script and tavo-pdf as a user types them. Standard input
# and output are no terminal here: a case that ran the full-screen program would fail with
# exit 1, so exit 0 also shows that --help and --version never open the terminal.
#
#   command_line_test.sh TAVO TAVO_SCRIPT TAVO_PDF
set -u
tavo=$1
script=$2
pdf=$3
source "$(dirname "$(realpath "$0")")/../support/script_checks.sh"

# program | arguments | exit status | standard output (pattern, first line) | standard error
# (pattern, the whole of it; empty: none). The arguments are split at blanks.
cases=(
  "tavo|--help|0|^usage: tavo \[--mono\]|"
  "tavo|--version|0|^tavo 4\.5$|"
  "tavo|--vers|0|^tavo 4\.5$|"
  "tavo|--mono --help|0|^usage: tavo|"
  "tavo|--help extra|2||^tavo: unexpected argument 'extra' \(see tavo --help\)$"
  "tavo|--bogus|2||^tavo: unknown option '--bogus' \(see tavo --help\)$"
  "tavo|-x|2||^tavo: unknown option '-x' \(see tavo --help\)$"
  "tavo|--mono=yes|2||^tavo: option '--mono' takes no value \(see tavo --help\)$"
  "tavo|calendar|2||^tavo: unexpected argument 'calendar' \(see tavo --help\)$"
  "tavo|-- --help|2||^tavo: unexpected argument '--help' \(see tavo --help\)$"
  "tavo|--|1||^tavo: standard input and output must be a terminal$"
  "tavo|--printer cat|1||^tavo: standard input and output must be a terminal$"
  "tavo|--print=lp --help|0|^usage: tavo \[--mono\] \[--printer CMD\] \[--holidays NAME\]$|"
  "tavo|--printer|2||^tavo: option '--printer' needs a value \(see tavo --help\)$"
  "tavo-script|--version|0|^tavo-script 4\.5$|"
  "tavo-script|--help|0|^usage: tavo-script|"
  "tavo-script|-h|0|^usage: tavo-script|"
  "tavo-script|--mo|248||^tavo-script: ambiguous option '--mo' \(see tavo-script --help\)$"
  "tavo-script|--date|248||^tavo-script: option '--date' needs a value \(see tavo-script --help\)$"
  "tavo-script|--dat=1.1.1|248||^tavo-script: --date needs a date YYYY-MM-DD, not \"1.1.1\" \(see tavo-script --help\)$"
  "tavo-script|--printer|248||^tavo-script: option '--printer' needs a value \(see tavo-script --help\)$"
  "tavo-script|keys.txt|248||^tavo-script: unexpected argument 'keys.txt' \(see tavo-script --help\)$"
  "tavo-pdf|--vers|0|^tavo-pdf 4\.5$|"
  "tavo-pdf|-h|0|^usage: tavo-pdf \[-o FILE\] \[--paper |"
  "tavo-pdf|--land=yes|2||^tavo-pdf: option '--landscape' takes no value \(see tavo-pdf --help\)$"
  "tavo-pdf|a.prn b.prn|2||^tavo-pdf: more than one input file \('b\.prn'\) \(see tavo-pdf --help\)$"
)

: >"$work/in"
for entry in "${cases[@]}"; do
  IFS='|' read -r program args code out_pattern err_pattern <<<"$entry"
  case $program in
    tavo) exe=$tavo ;;
    tavo-script) exe=$script ;;
    tavo-pdf) exe=$pdf ;;
  esac
  # shellcheck disable=SC2086 # the arguments are split at blanks on purpose
  "$exe" $args <"$work/in" >"$work/out" 2>"$work/err" && rc=0 || rc=$?
  name="$program $args"
  [ "$rc" = "$code" ] || fail "$name: exit $rc, expected $code"
  if [ -n "$out_pattern" ]; then
    head -1 "$work/out" | grep -Eq -- "$out_pattern" || fail "$name: output '$(head -1 "$work/out")'"
  else
    [ ! -s "$work/out" ] || fail "$name: output '$(head -1 "$work/out")', expected none"
  fi
  if [ -n "$err_pattern" ]; then
    [ "$(wc -l <"$work/err")" = 1 ] || fail "$name: $(wc -l <"$work/err") lines of errors, expected one"
    grep -Eq -- "$err_pattern" "$work/err" || fail "$name: error '$(cat "$work/err")'"
  else
    [ ! -s "$work/err" ] || fail "$name: error '$(cat "$work/err")', expected none"
  fi
done

# The help names every option of the man page's synopsis, and the print command's variable.
"$tavo" --help >"$work/help"
for option in --mono --printer --holidays --help --version TAVO_PRINTER TAVO_HOLIDAYS; do
  grep -q -- "$option" "$work/help" || fail "tavo --help does not name $option"
done
"$script" --help >"$work/help"
for option in --printer --holidays TAVO_PRINTER TAVO_HOLIDAYS; do
  grep -q -- "$option" "$work/help" || fail "tavo-script --help does not name $option"
done

# Each help fits a terminal of 80 columns.
for program in tavo tavo-script; do
  case $program in
    tavo) exe=$tavo ;;
    tavo-script) exe=$script ;;
  esac
  "$exe" --help >"$work/help"
  wide=$(awk 'length > 80 { print NR ": " length " columns" }' "$work/help")
  [ -z "$wide" ] || fail "$program --help has lines wider than 80 columns: $wide"
done

[ "$failures" -eq 0 ] && echo "command lines: all cases passed"
exit "$failures"
