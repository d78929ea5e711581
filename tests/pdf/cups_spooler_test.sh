#!/usr/bin/env bash
# A print job through a real spooler: a CUPS daemon of this test's own (private_cupsd.sh)
# with one raw queue whose backend, a script of the test, keeps what the queue received. The year overview is printed through tavo-pdf and lp to that queue; the
# received file must be a PDF whose text is the overview's lines. The program itself hands
# the job to the print command 'tavo-pdf | lp -h SOCKET -d QUEUE', with tavo-pdf of this
# build first on PATH.
#
#   cups_spooler_test.sh TAVO_SCRIPT TAVO_PDF DATA_DIR
#
# Exits 77 (skipped) when the CUPS daemon is not installed.
set -euo pipefail

here=$(cd "$(dirname "$0")" && pwd)
tavo_script=$(realpath "$1")
tavo_pdf=$(realpath "$2")
data_dir=$(realpath "$3")
queue=tavo
year=2025

unset TAVO_PRINTER
for program in pdftotext pdfinfo iconv; do
  command -v "$program" >/dev/null || { echo "FAIL: $program is not installed"; exit 1; }
done
# shellcheck source=private_cupsd.sh
source "$here/private_cupsd.sh"
cupsd_start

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
