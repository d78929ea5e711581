#!/usr/bin/env bash
# The README's printing guide, its commands exactly as the guide writes them, on a CUPS
# daemon of this test's own (private_cupsd.sh): the clients reach it through CUPS_SERVER and
# keep their settings below the test's directory, "sudo" is left out. tavo-script, started
# with the guide's print command, prints the year overview.
#
#   printing_guide_test.sh PART TAVO_SCRIPT TAVO_PDF DATA_DIR README MAN_PAGE
#
# PART "queue": a PDF file per job, then a printer queue (the test's capture backend stands
# for the printer): without a default destination the job fails with lp's message on the
# screen, "lp -d" reaches the queue, "lpoptions -d" makes it the default. The manual page
# tavo(1) holds every command of the guide as well.
# PART "cups-pdf": the PDF queue of printer-driver-cups-pdf set up with the guide's lpadmin,
# made the default, a job printed into ~/PDF. The cups-pdf backend reads its settings from
# /etc/cups/cups-pdf.conf; the daemon runs in a mount namespace of its own in which a
# directory of the test stands for /etc/cups, so the system's settings stay untouched.
#
# Exits 77 (skipped) when CUPS, or for the second part printer-driver-cups-pdf or the
# mount namespace (root only), is missing.
set -euo pipefail

here=$(cd "$(dirname "$0")" && pwd)
part=$1
tavo_script=$(realpath "$2")
tavo_pdf=$(realpath "$3")
data_dir=$(realpath "$4")
readme=$(realpath "$5")
man_page=$(realpath "$6")
year=2025
keys=$(printf '<Enter>J%s<Enter>DUDD<jobend><snap><Esc><Esc><Esc>' "$year")

unset TAVO_PRINTER
for program in pdftotext pdfinfo pdftoppm iconv; do
  command -v "$program" >/dev/null || { echo "FAIL: $program is not installed"; exit 1; }
done
cups_pdf_backend=/usr/lib/cups/backend/cups-pdf
cups_pdf_ppd=/usr/share/ppd/cups-pdf/CUPS-PDF_opt.ppd
if [ "$part" = cups-pdf ]; then
  [ -x "$cups_pdf_backend" ] && [ -f "$cups_pdf_ppd" ] ||
    { echo "SKIP: printer-driver-cups-pdf is not installed"; exit 77; }
  [ "$(id -u)" -eq 0 ] && unshare --mount --propagation private true 2>/dev/null ||
    { echo "SKIP: no mount namespace for the daemon (needs root)"; exit 77; }
fi
# shellcheck source=private_cupsd.sh
source "$here/private_cupsd.sh"

# The guide's commands: the lines of its examples (indented as code), without the indent.
guide=$(sed -n '/^## A printing guide$/,/^## [^#]/p' "$readme")
[ -n "$guide" ] || fail "the README has no section \"A printing guide\""
code=$(sed -nE 's/^ {4,}([^ ].*)$/\1/p' <<<"$guide")
# The one command of the guide that starts with a prefix (the same line may stand twice).
guide_line() {
  local found
  found=$(awk -v prefix="$1" 'index($0, prefix) == 1' <<<"$code" | sort -u)
  [ -n "$found" ] && [ "$(wc -l <<<"$found")" -eq 1 ] ||
    fail "the guide has not one command that starts with '$1': '$found'"
  printf '%s\n' "$found"
}
# The print command of a guide line "tavo --printer 'CMD'".
printer_of() {
  local command
  command=$(sed -nE "s/^tavo --printer '(.*)'$/\\1/p" <<<"$1")
  [ -n "$command" ] || fail "not a line 'tavo --printer CMD': $1"
  printf '%s\n' "$command"
}
# Runs a guide line of the CUPS clients; "sudo" is left out, the daemon is the test's own.
run_guide() {
  local line
  line=$(guide_line "$1")
  bash -c "${line#sudo }" || fail "the guide's command failed: $line"
}

# The overview printed by tavo-script in a directory of its own (a new one per name), with
# the print command; the screens (with the one after the job) go to DIR/screens.txt.
print_overview() { # name command
  local dir=$tmp/work/$1
  mkdir -p "$dir"
  cp "$data_dir/ACDAT.DAT" "$data_dir/BS.TXT" "$dir"
  (cd "$dir" && echo "$keys" | PATH="$(dirname "$tavo_pdf"):$PATH" "$tavo_script" \
    --printer "$2" >screens.txt) || fail "tavo-script did not print the overview through '$2'"
  [ ! -e "$dir/LPT1.PRN" ] || fail "LPT1.PRN written although a print command was given"
}
succeeded() { # name
  ! grep -q 'Druck fehlgeschlagen' "$tmp/work/$1/screens.txt" ||
    fail "the job failed: $(grep -A2 'Druck fehlgeschlagen' "$tmp/work/$1/screens.txt")"
}
wait_for() { # file seconds
  for _ in $(seq $(($2 * 20))); do
    [ -s "$1" ] && return 0
    sleep 0.05
  done
  fail "no $1 within $2 s"
}
one_page() { # pdf
  [ "$(head -c 5 "$1")" = "%PDF-" ] || fail "$1 is not a PDF"
  grep -Eq '^Pages: +1$' <<<"$(pdfinfo "$1")" || fail "$1 is not one page"
}

# The overview as the printer file gets it, and its lines as pdftotext gives them back:
# blanks squeezed, empty lines dropped, code page 437 as UTF-8.
mkdir -p "$tmp/reference"
cp "$data_dir/ACDAT.DAT" "$data_dir/BS.TXT" "$tmp/reference"
(cd "$tmp/reference" && echo "$keys" | "$tavo_script" >/dev/null) ||
  fail "tavo-script did not print the overview"
normalise() { sed -e 's/[[:space:]]\+/ /g' -e 's/^ //' -e 's/ $//' | grep -v '^$' || true; }
iconv -f CP437 -t UTF-8 "$tmp/reference/LPT1.PRN" | tr -d '\r' | normalise >"$tmp/expected.txt"
grep -q "$year" "$tmp/expected.txt" || fail "the printed overview does not show $year"
shows_overview() { # pdf
  pdftotext -layout "$1" - | tr -d '\f' | normalise >"$tmp/received.txt"
  diff -u "$tmp/expected.txt" "$tmp/received.txt" || fail "$1 does not show the overview's lines"
}

# The title the program gives the job, as a print command sees it in TAVO_TITLE.
print_overview title 'cat >/dev/null; printf "%s\n" "$TAVO_TITLE" >title.txt'
title=$(cat "$tmp/work/title/title.txt")

if [ "$part" = queue ]; then
  # The manual page's guide, as mandoc renders it, with continued lines joined.
  if command -v mandoc >/dev/null; then
    man_text=$(mandoc -Tascii "$man_page" | col -bx | sed -E ':a; /\\$/ { N; s/ *\\\n +/ /; ba }' |
      sed -E 's/^ +//')
    while IFS= read -r line; do
      grep -qxF -- "$line" <<<"$man_text" || fail "tavo(1) lacks the guide's command: $line"
    done <<<"$code"
  fi
  cupsd_start

  # A PDF file per job, named after the time, in the working directory.
  print_overview file "$(printer_of "$(guide_line "tavo --printer 'tavo-pdf -o")")"
  succeeded file
  pdf=$(find "$tmp/work/file" -maxdepth 1 -name '*.pdf')
  [ "$(wc -l <<<"$pdf")" -eq 1 ] || fail "not one PDF file: $pdf"
  [[ $(basename "$pdf") =~ ^kalender-[0-9]{8}-[0-9]{6}\.pdf$ ]] || fail "the file is called $pdf"
  one_page "$pdf"
  shows_overview "$pdf"

  # A printer: the queue Buero, listed by the guide's lpstat, without a default destination.
  lpadmin -p Buero -E -v "capture:$tmp/out/buero.pdf" || fail "lpadmin could not set up Buero"
  listed=$(run_guide "lpstat -p -d")
  grep -q '^printer Buero ' <<<"$listed" || fail "lpstat -p -d does not list Buero: $listed"
  grep -q '^no system default destination' <<<"$listed" || fail "a default destination: $listed"

  # Without a default destination the job fails, and the screen says why.
  default_command=$(printer_of "$(guide_line "tavo --printer 'tavo-pdf | lp -t")")
  print_overview no-default "$default_command"
  grep -q 'Druck fehlgeschlagen' "$tmp/work/no-default/screens.txt" ||
    fail "no warning of the failed job: $(cat "$tmp/work/no-default/screens.txt")"
  grep -q 'No default destination' "$tmp/work/no-default/screens.txt" ||
    fail "the warning does not show lp's message: $(cat "$tmp/work/no-default/screens.txt")"

  # lp -d names the queue; the job arrives as the overview's PDF, titled as the job.
  print_overview named "$(printer_of "$(guide_line "tavo --printer 'tavo-pdf | lp -d Buero")")"
  succeeded named
  wait_for "$tmp/out/buero.pdf" 10
  one_page "$tmp/out/buero.pdf"
  shows_overview "$tmp/out/buero.pdf"
  [ "$(cat "$tmp/out/buero.pdf.title")" = "$title" ] ||
    fail "the job is called '$(cat "$tmp/out/buero.pdf.title")', not '$title'"
  # Without -t a job from standard input is called "(stdin)".
  rm "$tmp/out/buero.pdf"
  lp -d Buero <"$tmp/reference/LPT1.PRN" >/dev/null || fail "lp -d Buero failed"
  wait_for "$tmp/out/buero.pdf" 10
  [ "$(cat "$tmp/out/buero.pdf.title")" = "(stdin)" ] ||
    fail "a job without a title is called '$(cat "$tmp/out/buero.pdf.title")'"

  # lpoptions -d makes it the default destination: lp without -d reaches it.
  run_guide "lpoptions -d Buero" >/dev/null
  grep -q '^system default destination: Buero$' <<<"$(lpstat -d)" ||
    fail "Buero is not the default destination: $(lpstat -d)"
  rm "$tmp/out/buero.pdf"
  print_overview default "$default_command"
  succeeded default
  wait_for "$tmp/out/buero.pdf" 10
  shows_overview "$tmp/out/buero.pdf"
  echo "printing guide: a PDF per job; a queue by lp -d and as the default destination"
  exit 0
fi

[ "$part" = cups-pdf ] || fail "unknown part $part"
# The package the guide installs is the one that holds the backend.
install_line=$(guide_line "sudo apt-get install")
package=$(dpkg -S "$cups_pdf_backend" | cut -d: -f1)
[ "$install_line" = "sudo apt-get install $package" ] ||
  fail "the guide installs '${install_line#sudo apt-get install }', the backend is in $package"

# cups-pdf's settings as the package has them, but for the directories: ~/PDF of the test's
# home, and a spool, log and temporary directory of the test.
mkdir -p "$tmp/etc-cups" "$tmp/cups-pdf/spool" "$tmp/cups-pdf/gs"
grep -Eq '^Out \$\{HOME\}/PDF$' /etc/cups/cups-pdf.conf ||
  fail "cups-pdf does not write to ~/PDF: $(grep '^Out' /etc/cups/cups-pdf.conf)"
grep -Ev '^(Out|Spool|Log|AnonDirName|GSTmp)[[:space:]]' /etc/cups/cups-pdf.conf \
  >"$tmp/etc-cups/cups-pdf.conf"
cat >>"$tmp/etc-cups/cups-pdf.conf" <<EOF
Out $HOME/PDF
Spool $tmp/cups-pdf/spool
Log $tmp/log
AnonDirName $tmp/cups-pdf/anonymous
GSTmp $tmp/cups-pdf/gs
EOF
ln -s "$cups_pdf_backend" "$tmp/bin/backend/cups-pdf"
cupsd_start "$tmp/etc-cups"

# No queue yet: lpstat -v lists none (and says so with exit status 1).
listed=$(bash -c "$(guide_line "lpstat -v")" 2>&1 || true)
! grep -q 'cups-pdf:/' <<<"$listed" || fail "a PDF queue before the guide set one up: $listed"
run_guide "sudo lpadmin -p PDF" 2>"$tmp/lpadmin.err"
grep -qx 'device for PDF: cups-pdf:/' <<<"$(run_guide "lpstat -v")" ||
  fail "lpstat -v does not show the PDF queue: $(lpstat -v 2>&1)"
run_guide "lpoptions -d PDF" >/dev/null
print_overview cups-pdf "$(printer_of "$(guide_line "tavo --printer 'tavo-pdf | lp -t")")"
succeeded cups-pdf
# The file is complete when the job is: cups-pdf ends once Ghostscript has written it.
for _ in $(seq 600); do
  [ -n "$(lpstat -W completed -o PDF)" ] && [ -z "$(lpstat -o PDF)" ] && break
  sleep 0.05
done
[ -z "$(lpstat -o PDF)" ] || fail "the job of the PDF queue did not end within 30 s"
pdf=$(find "$HOME/PDF" -name '*.pdf' 2>/dev/null)
[ -n "$pdf" ] || fail "no PDF in ~/PDF: $(tail -n 5 "$tmp"/log/cups-pdf*_log 2>/dev/null)"
[ "$(wc -l <<<"$pdf")" -eq 1 ] || fail "not one PDF in ~/PDF: $pdf"
# cups-pdf names the file after the job's title, blanks as "_" and each byte of a non-ASCII
# character as its octal code ("Ü" as "303_234"): the title's ASCII letters and digits
# stand in the name in order.
ascii_of() { LC_ALL=C tr -cd 'A-Za-z0-9' <<<"$1"; }
if [ -n "$title" ]; then
  [[ $(ascii_of "$(basename "$pdf")") == *"$(ascii_of "$title")"* ]] ||
    fail "the PDF is called $(basename "$pdf"), not after '$title'"
fi
one_page "$pdf"
grep -Eq '^Page size: +59[56](\.[0-9]+)? x 84[12](\.[0-9]+)? pts \(A4\)' <<<"$(pdfinfo "$pdf")" ||
  fail "not an A4 page: $(pdfinfo "$pdf" | grep 'Page size')"
# Ghostscript draws the text as outlines: the page must carry the overview's ink.
dark=$(pdftoppm -r 30 -gray "$pdf" | tail -c +16 | od -An -tu1 -v | tr -s ' ' '\n' |
  awk '$1 != "" && $1 < 128 { n++ } END { print n + 0 }')
((dark > 500)) || fail "the page of the PDF queue is nearly blank ($dark dark pixels)"
echo "printing guide: the PDF queue of printer-driver-cups-pdf, set up and printed into ~/PDF"
