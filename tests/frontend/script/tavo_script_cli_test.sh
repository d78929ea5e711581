#!/usr/bin/env bash
# Runs the tavo-script executable as a user would: keys on standard input, the screen on
# standard output, the exit code of the program.
set -u
exe="$1"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
cd "$work" || exit 1
failures=0
check() {  # description, expected, actual
  if [ "$2" != "$3" ]; then
    echo "FAIL: $1: expected $2, got $3"
    failures=$((failures + 1))
  fi
}

# Any key leaves the introductory screen, Esc the main menu.
echo 'x<Esc>' | "$exe" --date 1993-03-05 > screen.txt; rc=$?
check "exit code after the ending keys" 0 "$rc"
check "lines printed" 25 "$(wc -l < screen.txt)"

"$exe" < /dev/null > screen.txt 2> errors.txt; rc=$?
check "exit code with no keys" 250 "$rc"
check "lines printed with no keys" 25 "$(wc -l < screen.txt)"
check "message with no keys" "tavo-script: the keys ran out" "$(cat errors.txt)"

printf 'x<Esc>' > keys.txt
"$exe" --keys keys.txt --attrs > attrs.txt < /dev/null; rc=$?
check "exit code with a keys file" 0 "$rc"
check "lines printed with --attrs" 51 "$(wc -l < attrs.txt)"

echo '<Bogus>' | "$exe" > /dev/null 2>&1; rc=$?
check "exit code of a bad key script" 249 "$rc"

# Invalid UTF-8 is a bad key script, never a key: the overlong form of "D" (C1 84) does not
# open the print menu. Overlong forms, surrogates, code points past U+10FFFF, the lead bytes
# F5h to FFh, stray continuation bytes and sequences cut short, each after an "x".
for bad in '\xc1\x84<snap>' '\xc0\x80' '\xe0\x80\x80' '\xe0\x9f\xbf' '\xf0\x8f\xbf\xbf' \
  '\xed\xa0\x80' '\xed\xbf\xbf' '\xf4\x90\x80\x80' '\xf5\x80\x80\x80' '\xfe' '\xff' '\x80' \
  '\xbf<Esc>' '\xe2\x82<Esc>' '\xf0\x9f\x98' '\xc3'; do
  # shellcheck disable=SC2059 # the script's bytes are written as escapes of printf
  printf "x$bad" | "$exe" --date 1993-03-05 > screen.txt 2> errors.txt; rc=$?
  check "exit code of the key script x$bad" 249 "$rc"
  check "message of the key script x$bad" \
    "tavo-script: key script, line 1, column 2: invalid UTF-8" "$(cat errors.txt)"
  check "screens printed for the key script x$bad" 0 "$(wc -c < screen.txt)"
done

# The print command: --printer wins over TAVO_PRINTER, an empty one means LPT1.PRN. The keys
# print the year overview ("d" the print menu, "u" the overview, "d" the printer, "d" Druck);
# the keys after <jobend> come once the command has ended.
overview='xdudd<jobend><Esc><Esc><Esc>'
echo "$overview" | TAVO_PRINTER='cat > env.prn' "$exe" --date 1993-03-05 > /dev/null; rc=$?
check "exit code printing to TAVO_PRINTER" 0 "$rc"
check "the job in the file of TAVO_PRINTER's command" yes "$([ -s env.prn ] && echo yes)"
echo "$overview" | TAVO_PRINTER='cat > env2.prn' "$exe" --date 1993-03-05 \
  --printer 'cat > opt.prn' > /dev/null
check "--printer wins over TAVO_PRINTER" "yes no" \
  "$([ -s opt.prn ] && echo yes) $([ -e env2.prn ] && echo yes || echo no)"
cmp -s env.prn opt.prn; check "the same job both ways" 0 "$?"
echo "$overview" | TAVO_PRINTER='cat > env3.prn' "$exe" --date 1993-03-05 --printer '' > /dev/null
check "an empty --printer means LPT1.PRN" "yes no" \
  "$([ -s LPT1.PRN ] && echo yes) $([ -e env3.prn ] && echo yes || echo no)"
cmp -s env.prn LPT1.PRN; check "LPT1.PRN holds the same job" 0 "$?"

# Each job described to its command in the environment, for the four calendars: what the
# command sees with env, with the TAVO_ variables of tavo-script's own environment left out
# (a stale month or pass would describe another job). The program's own directory comes
# first on the command's PATH.
jobs_env() {  # name, keys: the TAVO_ variables of each job, "|" between them, "/" between jobs
  mkdir "env-$1"
  printf '%s' "$2" | (cd "env-$1" && TAVO_MONTH=99 TAVO_JOB_PASS=7 TAVO_TITLE=alt \
    "$exe" --date 1993-03-05 \
    --printer 'n=$(ls | grep -c "^env"); env > env$n; cat > /dev/null' > /dev/null)
  local file jobs=()
  for file in "env-$1"/env*; do
    jobs+=("$(LC_ALL=C grep '^TAVO_' "$file" | LC_ALL=C sort | paste -sd '|')")
  done
  (IFS=/ && echo "${jobs[*]}")
}
check "the overview's job in the environment" \
  "TAVO_JOB=overview|TAVO_PAPER=a4-square|TAVO_TITLE=Übersichtskalender 1993|TAVO_YEAR=1993" \
  "$(jobs_env overview 'xdudd<jobend><Esc><Esc><Esc>')"
check "the month calendar's job in the environment" \
  "TAVO_JOB=month|TAVO_MONTH=3|TAVO_PAPER=a4-fanfold-landscape|TAVO_TITLE=Monatskalender März 1993|TAVO_YEAR=1993" \
  "$(jobs_env month 'xdm3<Enter>j<Enter>d<jobend><Esc><Esc><Esc>')"
check "the appointment calendar's job in the environment" \
  "TAVO_JOB=appointment|TAVO_PAPER=a4-square|TAVO_TITLE=Terminkalender 1993|TAVO_YEAR=1993" \
  "$(jobs_env appointment 'xdtd<jobend><Esc><Esc><Esc>')"
check "the desk calendar's two jobs in the environment" \
  "TAVO_JOB=desk|TAVO_JOB_PASS=1|TAVO_PAPER=a4-square|TAVO_TITLE=Schreibtischkalender 1993, Blatt 1|TAVO_YEAR=1993/TAVO_JOB=desk|TAVO_JOB_PASS=2|TAVO_PAPER=a4-square|TAVO_TITLE=Schreibtischkalender 1993, Blatt 2|TAVO_YEAR=1993" \
  "$(jobs_env desk 'xdsFamilie<Enter>Kalender<Enter><Enter>d<jobend>d<jobend><Esc><Esc><Esc>')"
check "the program's own directory first on the command's PATH" \
  "PATH=$(dirname "$(realpath "$exe")"):$PATH" "$(grep '^PATH=' env-overview/env0)"

# SIGTERM while the program waits for a slow print command ends both at once, with the
# signal's status: no process of the command is left (a zombie waiting for init to reap it
# counts as ended).
printf 'xdudd' > print.keys
"$exe" --keys print.keys --printer 'echo $$ > pid; cat > /dev/null; exec sleep 30' \
  > /dev/null 2>&1 &
pid=$!
for _ in $(seq 100); do [ -s pid ] && break; sleep 0.05; done
sleep 0.2
kill -TERM "$pid"
wait "$pid"; rc=$?
check "exit status on SIGTERM while a print command runs" 143 "$rc"
command_gone() {
  ! kill -0 "$1" 2> /dev/null || grep -q '^[0-9]* ([^)]*) Z' "/proc/$1/stat" 2> /dev/null
}
gone=no
for _ in $(seq 20); do command_gone "$(cat pid)" && { gone=yes; break; }; sleep 0.05; done
check "the print command ended with tavo-script" yes "$gone"
[ "$gone" = yes ] || kill -KILL -- "-$(cat pid)" 2> /dev/null

# Started with SIGCHLD ignored, as a parent may hand it on (perl sets it and execs the
# program itself: a shell on the way could put it back): the print command's exit status is
# still learnt and reported.
if command -v perl > /dev/null; then
  echo 'xdudd<jobend><snap><Esc><Esc><Esc>' |
    perl -e '$SIG{CHLD} = "IGNORE"; exec { $ARGV[0] } @ARGV or exit 127' \
      "$exe" --date 1993-03-05 --printer 'cat > /dev/null; exit 3' > screen.txt; rc=$?
  check "exit code with SIGCHLD ignored" 0 "$rc"
  check "the warning of a failed print command with SIGCHLD ignored" yes \
    "$(grep -q 'Befehl endete mit Status 3' screen.txt && echo yes)"
fi

# Keys typed while the program waits for a print command reach it as a user's: ESC ends the
# command (and what it started in a session of its own) and the run goes on at once.
start=$(date +%s%N)
printf 'xdudd<Esc><snap><Esc><Esc>' |
  "$exe" --printer 'echo $$ > pid; setsid sleep 30 & echo $! > enkel; cat > /dev/null; sleep 30' \
    > screen.txt; rc=$?
elapsed_ms=$((($(date +%s%N) - start) / 1000000))
check "exit code with ESC during a print command" 0 "$rc"
check "ESC during a print command ends the run in well under the command's time" yes \
  "$([ "$elapsed_ms" -lt 10000 ] && echo yes || echo "no: $elapsed_ms ms")"
check "the print menu after ESC during the print command" yes \
  "$(grep -q 'Uebersichts-k.' screen.txt && ! grep -q 'B i t t e' screen.txt && echo yes)"
for process in pid enkel; do
  gone=no
  for _ in $(seq 20); do command_gone "$(cat $process)" && { gone=yes; break; }; sleep 0.05; done
  check "ESC ended the command's process ($process)" yes "$gone"
  [ "$gone" = yes ] || kill -KILL "$(cat $process)" 2> /dev/null
done

# Keys used up while the program waits for a print command: the run waits for the command
# to end, then ends with 250 at the next wait for a key.
printf 'xdudd' | "$exe" --printer 'cat > /dev/null; sleep 0.5; echo done > ended' \
  > /dev/null 2> errors.txt; rc=$?
check "exit code when the keys run out during a print command" 250 "$rc"
check "the print command ran to its end" done "$(cat ended 2> /dev/null)"

"$exe" --help > /dev/null; rc=$?
check "exit code of --help" 0 "$rc"

# A key script past 16 MiB is a bad key script; an endless one is not read for ever.
timeout 20 "$exe" --keys /dev/zero > /dev/null 2> errors.txt; rc=$?
check "exit code of an endless key script" 249 "$rc"
check "message of an endless key script" \
  "tavo-script: key script /dev/zero is larger than 16 MiB" "$(cat errors.txt)"

# Keys from a pipe that never delivers (held open here for reading and writing, so that
# it never ends): SIGTERM ends tavo-script at once, with the signal's status.
mkfifo keys.fifo
exec 3<>keys.fifo
"$exe" --keys keys.fifo > /dev/null 2>&1 &
pid=$!
sleep 0.3
start=${EPOCHREALTIME/./}
kill -TERM "$pid"
wait "$pid"; rc=$?
took_ms=$(( (${EPOCHREALTIME/./} - start) / 1000 ))
exec 3>&-
check "exit status on SIGTERM while the keys are read" 143 "$rc"
[ "$took_ms" -lt 1000 ] || check "milliseconds to end on SIGTERM" "< 1000" "$took_ms"

# Screens that cannot be written (a full disk, standard output closed) are a failure: a
# message and exit code 251, whatever the program's own end, also for --help.
if [ -e /dev/full ]; then
  printf 'xA<snap><Esc><Esc>' | "$exe" > /dev/full 2> errors.txt; rc=$?
  check "exit code with the screens on a full disk" 251 "$rc"
  check "message with the screens on a full disk" \
    "tavo-script: cannot write standard output: No space left on device" "$(cat errors.txt)"
  "$exe" --help > /dev/full 2> /dev/null; rc=$?
  check "exit code of --help on a full disk" 251 "$rc"
  # Many screens: the stream's buffer fills, and writes fail, long before the end.
  keys='x'
  for _ in $(seq 200); do keys+='<snap>'; done
  printf '%s' "$keys" | "$exe" > /dev/full 2> errors.txt; rc=$?
  check "exit code with many screens on a full disk" 251 "$rc"
  check "message with many screens on a full disk" "tavo-script: cannot write standard output" \
    "$(cut -d: -f1-2 errors.txt)"
fi
printf 'xA<snap><Esc><Esc>' | "$exe" >&- 2> errors.txt; rc=$?
check "exit code with standard output closed" 251 "$rc"
check "message with standard output closed" \
  "tavo-script: cannot write standard output: Bad file descriptor" "$(cat errors.txt)"

# Memory exhaustion is run-time error 203 (here a key script of 16 million keys with 60 MB
# of address space; skipped where the executable needs more than that to start, as under
# AddressSanitizer).
if (ulimit -v 60000 && "$exe" --help > /dev/null 2>&1); then
  head -c 16000000 /dev/zero | tr '\0' x > many-keys.txt
  (ulimit -v 60000 && exec "$exe" --keys many-keys.txt > /dev/null 2> errors.txt); rc=$?
  check "exit code when memory runs out" 203 "$rc"
  check "message when memory runs out" "Runtime error 203" "$(cat errors.txt)"
fi

[ "$failures" -eq 0 ] && echo "tavo-script command: all checks passed"
exit "$failures"
