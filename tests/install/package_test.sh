#!/usr/bin/env bash
# The Debian package as a user gets it: built with CPack from this build, unpacked with
# dpkg-deb -x into a root of its own, and the installed programs run from an unrelated
# working directory. The help opens, a month calendar and a desk calendar print byte for
# byte as in the build tree, the title shows the program file's date, a font of the user's
# own in the working directory wins; tavo-script on the scripted machine and tavo in tmux.
# As Debian wants a package: lintian finds no error and nothing is overridden, the copyright
# file and the changelog are there, and the programs are linked to the system's shared
# libraries, which the Depends field names.
#
#   package_test.sh CPACK_CONFIG BUILD_TAVO_SCRIPT
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
cpack_config=$1
build_script=$(realpath "$2")
# shellcheck source=../frontend/terminal/tmux_harness.sh
source "$here/../frontend/terminal/tmux_harness.sh"

for tool in cpack dpkg-deb dpkg-shlibdeps dpkg-parsechangelog lintian ldd; do
  command -v "$tool" >/dev/null || { echo "$tool is not installed" >&2; exit 77; }
done

cpack -G DEB --config "$cpack_config" -B "$work/package" >"$work/cpack.log" 2>&1 ||
  { cat "$work/cpack.log" >&2; fail "cpack failed"; }
deb=$(find "$work/package" -maxdepth 1 -name 'tavo_4.5_*.deb')
[ -f "$deb" ] || fail "no package tavo_4.5_*.deb"

# The control fields.
field() { dpkg-deb -f "$deb" "$1"; }
[ "$(field Package)" = tavo ] || fail "Package: $(field Package)"
[ "$(field Version)" = 4.5 ] || fail "Version: $(field Version)"
[[ $(field Maintainer) =~ ^[^\<]+\ \<[^@\>]+@[^\>]+\>$ ]] || fail "Maintainer: $(field Maintainer)"
# Not an address of the domains reserved for examples.
! [[ $(field Maintainer) =~ @([^\>]*\.)?(example(\.(com|net|org))?|invalid|localhost|test)\>$ ]] ||
  fail "Maintainer is a placeholder: $(field Maintainer)"
[ "$(field Description | head -1)" = "full-screen calendar for the 80x25 text console" ] ||
  fail "Description: $(field Description | head -1)"
[ "$(field Description | wc -l)" -gt 3 ] || fail "no extended description"

# Debian's documents of the package, as its file list shows them.
listing=$(dpkg-deb -c "$deb")
for f in copyright changelog.gz; do
  grep -Eq "^-rw-r--r-- root/root +[0-9]+ .* \./usr/share/doc/tavo/$f\$" <<<"$listing" ||
    fail "dpkg-deb -c does not list /usr/share/doc/tavo/$f as a plain file of root: $listing"
done
! grep -q 'usr/share/lintian' <<<"$listing" || fail "the package carries lintian overrides"

# lintian: no error, and no tag overridden (--show-overrides lists overridden ones as O:).
lintian --show-overrides "$deb" >"$work/lintian.txt" 2>"$work/lintian.err" ||
  [ -s "$work/lintian.txt" ] || fail "lintian did not run: $(cat "$work/lintian.err")"
! grep -E '^(E|O):' "$work/lintian.txt" >&2 || fail "lintian reports errors or overrides (above)"

root=$work/root
dpkg-deb -x "$deb" "$root"

# The copyright file in the machine-readable format, with the licence; the changelog of
# a native package for this version, compressed without name and time stamp (gzip -9n).
doc=$root/usr/share/doc/tavo
[ "$(head -1 "$doc/copyright")" = \
  "Format: https://www.debian.org/doc/packaging-manuals/copyright-format/1.0/" ] ||
  fail "copyright is not in the machine-readable format: $(head -1 "$doc/copyright")"
grep -qx 'License: Expat' "$doc/copyright" || fail "copyright names no licence"
grep -q '^ Permission is hereby granted' "$doc/copyright" || fail "copyright lacks the licence text"
[ "$(head -c 10 "$doc/changelog.gz" | od -An -tx1 | tr -d ' \n')" = 1f8b0800000000000203 ] ||
  fail "changelog.gz has a name or time stamp, or is not compressed with -9"
gzip -dc "$doc/changelog.gz" >"$work/changelog"
[ "$(dpkg-parsechangelog -l "$work/changelog" -S Version)" = 4.5 ] ||
  fail "the changelog's version: $(dpkg-parsechangelog -l "$work/changelog" -S Version)"
[ "$(dpkg-parsechangelog -l "$work/changelog" -S Maintainer)" = "$(field Maintainer)" ] ||
  fail "the changelog is not signed by the maintainer"

# The programs use the system's shared libraries, each found, none linked statically, and
# the Depends field names the packages that hold them.
declare -A library_of=([tavo]='libncursesw\.so\.6' [tavo-script]='libstdc\+\+\.so\.6'
  [tavo-pdf]='libcairo\.so\.2')
for program in "${!library_of[@]}"; do
  [ -e "$root/usr/bin/$program" ] || continue
  libraries=$(ldd "$root/usr/bin/$program" 2>&1) || fail "ldd $program: $libraries"
  ! grep -q 'not found' <<<"$libraries" || fail "$program: a library is not found: $libraries"
  grep -Eq "^[[:space:]]${library_of[$program]} => /(usr/)?lib/" <<<"$libraries" ||
    fail "$program is not linked to the system's ${library_of[$program]}: $libraries"
done
for package in libc6 libstdc++6 libncursesw6; do
  grep -q "\b$package (>= " <<<"$(field Depends)" || fail "Depends lacks $package: $(field Depends)"
done
[ ! -e "$root/usr/bin/tavo-pdf" ] || grep -q 'libcairo2 (>= ' <<<"$(field Depends)" ||
  fail "Depends lacks libcairo2: $(field Depends)"
for f in bin/tavo bin/tavo-script share/tavo/ACDAT.DAT share/tavo/BS.TXT \
  share/tavo/TAVOHELP.DAT share/tavo/TAVOHELP.IND share/man/man1/tavo.1.gz \
  share/man/man1/tavo-script.1.gz share/doc/tavo/README.md share/doc/tavo/LICENSE \
  share/tavo/feiertage/titel.txt share/tavo/feiertage/bayern.DAT share/tavo/feiertage/schweiz.DAT \
  share/doc/tavo/copyright share/doc/tavo/changelog.gz; do
  [ -s "$root/usr/$f" ] || fail "the package lacks /usr/$f"
done
[ -x "$root/usr/bin/tavo" ] && [ -x "$root/usr/bin/tavo-script" ] || fail "programs not executable"
installed_pdf=false
if [ -e "$root/usr/bin/tavo-pdf" ]; then
  installed_pdf=true
  grep -q 'fonts-dejavu-core' <<<"$(field Depends)" || fail "Depends lacks the font: $(field Depends)"
  grep -q 'tavo-pdf' <<<"$(field Description)" || fail "the description does not name tavo-pdf"
  [ -s "$root/usr/share/man/man1/tavo-pdf.1.gz" ] || fail "the package lacks tavo-pdf.1"
fi
grep -q '^\.TH TAVO 1' <<<"$(gzip -dc "$root/usr/share/man/man1/tavo.1.gz")" || fail "man page tavo.1"

# The installed programs carry a date of their own, which the title line shows.
touch -d '2024-03-05 09:05' "$root/usr/bin/tavo" "$root/usr/bin/tavo-script"
title="Zandrovitalesk, Orlanbek    K a l e n d e r   V. 4.5 Stand:5.3.2024 9:05"
touch "$work/installed"

# What the build tree's tavo-script prints for a key script, run beside copies of the data
# files: the bytes the installed program must print too.
expected_print() { # name keys date
  local dir=$work/expected-$1
  mkdir "$dir"
  cp "$(dirname "$build_script")"/{ACDAT.DAT,BS.TXT,TAVOHELP.DAT,TAVOHELP.IND} "$dir"
  (cd "$dir" && echo "$2" | "$build_script" --date "$3" >/dev/null) ||
    fail "the build tree's tavo-script failed on '$2'"
  echo "$dir/LPT1.PRN"
}
month_keys='xdm<Enter><Enter>d'
desk_keys='xdsHallo<Enter><Enter><Enter>d' # the first pass; the second follows with "d"

# The screen of the build tree's tavo-script for a key script, run beside copies of the data
# files, without the title line (it shows the program file's date).
expected_screen() { # name keys date
  local dir=$work/expected-screen-$1
  mkdir "$dir"
  cp "$(dirname "$build_script")"/{ACDAT.DAT,BS.TXT,TAVOHELP.DAT,TAVOHELP.IND} "$dir"
  (cd "$dir" && echo "$2" | "$build_script" --date "$3" | grep -v 'Stand:') ||
    fail "the build tree's tavo-script failed on '$2'"
}

# tavo-script, installed, from an empty directory elsewhere: the help of the main menu as in
# the build tree, the title with the installed program's date.
home=$work/home
mkdir "$home"
cd "$home"
help_keys='x<F1><snap><Esc><Esc>'
echo "$help_keys" | "$root/usr/bin/tavo-script" --date 2024-05-01 >screens.txt ||
  fail "installed tavo-script: exit $?"
grep -qF "$title" screens.txt || fail "title line: $(grep -m1 Stand screens.txt)"
[ "$(grep -v 'Stand:' screens.txt)" = "$(expected_screen help "$help_keys" 2024-05-01)" ] ||
  fail "the help screen differs from the build tree's: $(cat screens.txt)"
! grep -q 'nicht gefunden' screens.txt || fail "a file was not found: $(grep 'nicht gefunden' screens.txt)"
# A line of the help window, to be looked for in tmux below.
help_line=$(sed -n 6p screens.txt | sed 's/^ *//; s/ *$//')
[ -n "$help_line" ] || fail "no help window on the screen"

for calendar in month desk; do
  keys_var=${calendar}_keys
  keys="${!keys_var}"
  [ "$calendar" = month ] || keys+=d
  keys+="<Esc><Esc>"
  rm -f LPT1.PRN
  echo "$keys" | "$root/usr/bin/tavo-script" --date 2024-05-01 >screen.txt ||
    fail "installed tavo-script, $calendar calendar: exit $?"
  ! grep -q 'nicht gefunden' screen.txt || fail "$calendar calendar: $(grep 'nicht gefunden' screen.txt)"
  cmp -s LPT1.PRN "$(expected_print "script-$calendar" "$keys" 2024-05-01)" ||
    fail "$calendar calendar: the installed program printed other bytes than the build tree's"
done
[ -z "$(find "$root" -newer "$work/installed" -print -quit)" ] ||
  fail "something was written into the installed tree: $(find "$root" -newer "$work/installed")"

# A job through the installed print filter: the month calendar as a one-page PDF.
if $installed_pdf && command -v pdfinfo >/dev/null; then
  rm -f LPT1.PRN
  echo "${month_keys}<jobend><Esc><Esc>" |
    "$root/usr/bin/tavo-script" --date 2024-05-01 --printer "'$root/usr/bin/tavo-pdf' -o month.pdf" \
      >/dev/null || fail "installed tavo-script with the installed tavo-pdf: exit $?"
  [ ! -e LPT1.PRN ] || fail "LPT1.PRN written although a print command was given"
  grep -Eq '^Pages: +1$' <<<"$(pdfinfo month.pdf)" || fail "the installed tavo-pdf made no one-page PDF"
  rm month.pdf
fi

# A font of the user's own in the working directory wins over the installed one.
rm -f LPT1.PRN
head -c $((256 * 40)) /dev/zero | tr '\0' 'Q' >ACDAT.DAT
echo "${month_keys}<Esc><Esc>" | "$root/usr/bin/tavo-script" --date 2024-05-01 >/dev/null
grep -q 'QQQQQ' LPT1.PRN || fail "the font in the working directory was not used"
rm ACDAT.DAT LPT1.PRN

# The installed holiday sets: the list, and Bavaria's 15 August in the overview.
grep -Eq '^thueringen +Thueringen \(DE-TH\)$' <<<"$("$root/usr/bin/tavo" --holidays list)" ||
  fail "the installed tavo does not list thueringen"
echo 'xDUK<Esc><Esc>' | "$root/usr/bin/tavo-script" --date 2026-01-01 --holidays bayern >/dev/null ||
  fail "the installed tavo-script --holidays bayern: exit $?"
grep -q '|Sa 1  8 15^22 29    |' KALENDER.TXT || fail "no 15 August with --holidays bayern"
rm KALENDER.TXT

# tavo, installed, in tmux from another empty directory: help, month and desk calendar.
today=$(date +%F)
home=$work/home-tmux
mkdir "$home"
start_shell tmux-256color
tavo=$root/usr/bin/tavo
start_tavo "$home"
to_main_menu
poll text_at 2 $(((80 - ${#title}) / 2 + 1)) "$title" || fail "title line: '$(screen_row 2)'"
tm send-keys F1
poll pane_has "$help_line" || fail "the help did not open"
tm send-keys Escape
poll pane_lacks "$help_line" || fail "the help did not close"

# Both calendars, one after the other, as in the scripted run of the same day: each is done
# when the printer file holds what the build tree's tavo-script printed up to its end.
month_only=$(expected_print tmux-month "${month_keys}<Esc><Esc>" "$today")
first_pass=$(expected_print tmux-pass "${month_keys}${desk_keys#xd}<Esc><Esc><Esc>" "$today")
both=$(expected_print tmux-both "${month_keys}${desk_keys#xd}d<Esc><Esc>" "$today")
printed() { cmp -s "$home/LPT1.PRN" "$1"; }
tm send-keys -l dm
poll pane_has 'Für welchen Monat?' || fail "no month question"
tm send-keys Enter Enter
poll pane_has 'Bitte Drucker bereitmachen' || fail "no paper prompt"
tm send-keys -l d
poll printed "$month_only" || fail "the month calendar was not printed as in the build tree"
tm send-keys -l sHallo
tm send-keys Enter Enter Enter
poll pane_has 'Bitte Drucker bereitmachen' || fail "no paper prompt"
tm send-keys -l d
# The printer file is written through a buffer and complete only at the end of a calendar:
# between the passes it holds all of the first pass but at most one buffer's worth. The
# first pass is over when the file is that long, a prefix of what the build tree printed,
# unchanged since the last poll, and the prompt for the second pass shows. (A key sent
# while a pass prints would bring up the "key pressed" alert.)
first_pass_least=$(($(stat -c %s "$first_pass") - 8192))
last_size=-1
first_pass_over() {
  local size previous=$last_size
  size=$(stat -c %s "$home/LPT1.PRN")
  last_size=$size
  [ "$size" = "$previous" ] && ((size >= first_pass_least)) &&
    cmp -s -n "$size" "$home/LPT1.PRN" "$first_pass" && pane_has 'Bitte Drucker bereitmachen'
}
poll first_pass_over || fail "the desk calendar's first pass was not printed as in the build tree"
tm send-keys -l d
poll printed "$both" || fail "the desk calendar was not printed as in the build tree"
tm send-keys Escape
poll row_is 24 "$main_menu" || fail "no main menu after printing"
tm send-keys Escape
expect_end 0
[ ! -s "$work/stderr" ] || fail "standard error: $(cat "$work/stderr")"

# tavo --holidays berlin from there: the screen calendar of March marks the 8th, which the
# built-in set does not.
tavo="$root/usr/bin/tavo --holidays berlin"
start_tavo "$home"
to_main_menu
tm send-keys -l a
poll pane_has 'Mo' || fail "no screen calendar"
month=$((10#$(date +%m)))
while ((month > 3)); do tm send-keys Left; month=$((month - 1)); done
while ((month < 3)); do tm send-keys Right; month=$((month + 1)); done
poll pane_has 'Maerz' || fail "the screen calendar did not reach March"
poll pane_has ' 8^' || fail "8 March is not marked with --holidays berlin"
tm send-keys Escape
poll row_is 24 "$main_menu" || fail "no main menu after the screen calendar"
tm send-keys Escape
expect_end 0

echo "package: layout, control fields, installed tavo-script and tavo from another directory"
