#!/usr/bin/env bash
# A print job through a real spooler: a CUPS daemon of this test's own (configuration,
# spool, cache, state and logs in a temporary directory, listening only on a unix socket
# there) with one raw queue whose backend, a script of the test, keeps what the queue
# received. The year overview is printed through tavo-pdf and lp to that queue; the
# received file must be a PDF whose text is the overview's lines. The program itself hands
# the job to the print command 'tavo-pdf | lp -h SOCKET -d QUEUE', with tavo-pdf of this
# build first on PATH.
#
#   cups_spooler_test.sh TAVO_SCRIPT TAVO_PDF DATA_DIR
#
# Exits 77 (skipped) when the CUPS daemon is not installed.
set -euo pipefail

tavo_script=$(realpath "$1")
tavo_pdf=$(realpath "$2")
data_dir=$(realpath "$3")
cupsd=/usr/sbin/cupsd
cups_exec=/usr/lib/cups/daemon/cups-exec
queue=tavo
year=2025

unset TAVO_PRINTER
[ -x "$cupsd" ] || { echo "SKIP: $cupsd is not installed"; exit 77; }
for program in "$cups_exec" lp lpadmin pdftotext pdfinfo iconv; do
  command -v "$program" >/dev/null || { echo "FAIL: $program is not installed"; exit 1; }
done

# Run by root, the daemon's jobs run as lp, which must reach the directory: /tmp then.
base=${TMPDIR:-/tmp}
[ "$(id -u)" -ne 0 ] || base=/tmp
tmp=$(mktemp -d "$base/tavo-cups-XXXXXX")
daemon_pid=
stop_daemon() {
  [ -n "$daemon_pid" ] || return 0
  kill -TERM "$daemon_pid" 2>/dev/null || true
  for _ in $(seq 50); do
    kill -0 "$daemon_pid" 2>/dev/null || break
    sleep 0.1
  done
  kill -KILL "$daemon_pid" 2>/dev/null || true
  wait "$daemon_pid" 2>/dev/null || true
  daemon_pid=
}
cleanup() {
  stop_daemon
  rm -rf "$tmp"
}
trap cleanup EXIT
trap 'exit 1' INT TERM HUP

fail() {
  echo "FAIL: $*"
  if [ -f "$tmp/log/error_log" ]; then
    echo "--- the daemon's error log, last lines:"
    grep -v -e '^D' -e 'Filter .* not found' "$tmp/log/error_log" | tail -n 20
  fi
  exit 1
}

# The daemon runs as root only with a user of its own for backends and temporary files
# (it refuses "User root"): then the backend runs as lp, and the directories it writes to
# belong to lp. Run as any other user, the daemon and its backends run as that user.
chmod 755 "$tmp"
mkdir -p "$tmp"/{conf,spool/tmp,cache,state,log,out,work} "$tmp"/bin/{backend,filter,daemon}
run_as=$(id -un)
run_group=$(id -gn)
if [ "$(id -u)" -eq 0 ]; then
  id lp >/dev/null 2>&1 || { echo "FAIL: no user lp for the daemon to run its jobs as"; exit 1; }
  run_as=lp
  run_group=lp
  chown lp:lp "$tmp/out"
fi
socket=$tmp/cups.sock

# The daemon runs every backend through its helper in ServerBin/daemon.
ln -s "$cups_exec" "$tmp/bin/daemon/cups-exec"
# The backend: DEVICE_URI "capture:PATH"; the job is the file named by the sixth argument,
# or standard input. It writes beside the target and renames, so the file appears whole.
cat >"$tmp/bin/backend/capture" <<'BACKEND'
#!/bin/sh
if [ $# -eq 0 ]; then
  echo 'direct capture "Unknown" "File capture"'
  exit 0
fi
target=${DEVICE_URI#capture:}
if [ $# -ge 6 ]; then cat -- "$6"; else cat; fi >"$target.part" || exit 1
mv -- "$target.part" "$target"
BACKEND
chmod 755 "$tmp/bin/backend/capture"

cat >"$tmp/conf/cupsd.conf" <<EOF
Listen $socket
LogLevel info
Browsing No
WebInterface No
DefaultAuthType None
<Location />
  Order allow,deny
  Allow all
</Location>
<Policy default>
  <Limit All>
    Order deny,allow
  </Limit>
</Policy>
EOF
cat >"$tmp/conf/cups-files.conf" <<EOF
User $run_as
Group $run_group
ServerRoot $tmp/conf
RequestRoot $tmp/spool
TempDir $tmp/spool/tmp
CacheDir $tmp/cache
StateDir $tmp/state
ServerBin $tmp/bin
AccessLog $tmp/log/access_log
ErrorLog $tmp/log/error_log
PageLog $tmp/log/page_log
Printcap $tmp/state/printcap
EOF

"$cupsd" -f -c "$tmp/conf/cupsd.conf" -s "$tmp/conf/cups-files.conf" \
  >"$tmp/log/daemon.out" 2>&1 &
daemon_pid=$!
for _ in $(seq 200); do
  [ -S "$socket" ] && break
  kill -0 "$daemon_pid" 2>/dev/null || { cat "$tmp/log/daemon.out"; fail "the daemon ended"; }
  sleep 0.05
done
[ -S "$socket" ] || fail "no socket $socket within 10 s"

lpadmin -h "$socket" -p "$queue" -E -v "capture:$tmp/out/job.pdf" ||
  fail "lpadmin could not set up the queue"

# The overview printed through the print command to the queue; the screen after the job
# (the keys after <jobend> come once the command has ended) shows no warning of a failed job.
keys=$(printf '<Enter>J%s<Enter>DUDD<jobend><snap><Esc><Esc>' "$year")
cd "$tmp/work"
cp "$data_dir/ACDAT.DAT" "$data_dir/BS.TXT" .
printf -v command 'tavo-pdf | lp -h %q -d %q' "$socket" "$queue"
echo "$keys" | PATH="$(dirname "$tavo_pdf"):$PATH" "$tavo_script" --printer "$command" \
  >screens.txt || fail "tavo-script did not print the overview through '$command'"
! grep -q 'Druck fehlgeschlagen' screens.txt ||
  fail "the print command failed: $(grep -A2 'Druck fehlgeschlagen' screens.txt)"
[ ! -e LPT1.PRN ] || fail "LPT1.PRN written although a print command was given"
# The same overview into the printer file, as the job the queue must show.
mkdir "$tmp/reference"
cd "$tmp/reference"
cp "$data_dir/ACDAT.DAT" "$data_dir/BS.TXT" .
echo "$keys" | "$tavo_script" >/dev/null || fail "tavo-script did not print the overview"
[ -s LPT1.PRN ] || fail "nothing printed to LPT1.PRN"

for _ in $(seq 200); do
  [ -f "$tmp/out/job.pdf" ] && break
  sleep 0.05
done
[ -f "$tmp/out/job.pdf" ] || fail "the queue's backend received nothing within 10 s"

[ "$(head -c 5 "$tmp/out/job.pdf")" = "%PDF-" ] || fail "the queue did not receive a PDF"
grep -Eq '^Pages: +1$' <<<"$(pdfinfo "$tmp/out/job.pdf")" || fail "the received PDF is not one page"

# The received text, line for line, against the job: blanks squeezed, empty lines dropped,
# code page 437 turned into UTF-8 as pdftotext gives it.
normalise() { sed -e 's/[[:space:]]\+/ /g' -e 's/^ //' -e 's/ $//' | grep -v '^$' || true; }
iconv -f CP437 -t UTF-8 LPT1.PRN | tr -d '\r' | normalise >expected.txt
pdftotext -layout "$tmp/out/job.pdf" - | tr -d '\f' | normalise >received.txt
grep -q "$year" expected.txt || fail "the printed overview does not show $year"
diff -u expected.txt received.txt || fail "the received PDF does not show the overview's lines"

echo "cups spooler: the queue received the overview as a PDF"
