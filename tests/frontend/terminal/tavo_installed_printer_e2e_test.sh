#!/usr/bin/env bash
# An installed tavo finds the tavo-pdf installed beside it: the program's own directory comes
# first on the print command's PATH, wherever PATH points. Installed into a prefix of the
# test's own, started from a shell whose PATH holds neither, it prints the year overview
# through `tavo-pdf -o FILE` into a PDF.
#
#   tavo_installed_printer_e2e_test.sh BUILD_DIR
set -euo pipefail
build_dir=$(realpath "$1")
source "$(dirname "$(realpath "$0")")/tmux_harness.sh"

if [ ! -x "$build_dir/bin/tavo-pdf" ]; then
  echo "this build has no tavo-pdf" >&2
  exit 77
fi
prefix=$work/prefix
cmake --install "$build_dir" --prefix "$prefix" >"$work/install.log" 2>&1 ||
  { cat "$work/install.log" >&2; fail "cmake --install failed"; }
[ -x "$prefix/bin/tavo" ] && [ -x "$prefix/bin/tavo-pdf" ] || fail "tavo or tavo-pdf not installed"

start_shell tmux-256color
# The shell's PATH is /usr/bin:/bin: no tavo-pdf there.
! PATH=/usr/bin:/bin command -v tavo-pdf >/dev/null || fail "a tavo-pdf on /usr/bin:/bin spoils the test"

dir=$(mktemp -d "$work/run.XXXXXX")
printf 'exec "%s" --printer "tavo-pdf -o kalender.pdf"\n' "$prefix/bin/tavo" >"$dir/start.sh"
run_program "sh $dir/start.sh" "$dir"
poll text_at 25 1 'weiter mit (ENTER)' || fail "no introductory screen"
to_main_menu
tm send-keys -l d
poll pane_has 'Uebersichts-k.' || fail "no print menu"
tm send-keys -l u
poll pane_has 'Kalenderdatei' || fail "no medium question"
tm send-keys -l d
# The printer is switched on: tavo-pdf is found, so the paper question comes, no prompt.
poll pane_has 'Bitte Drucker bereitmachen' ||
  fail "no preparation question: tavo-pdf beside the installed tavo was not found"
tm send-keys -l d
poll file_ready "$dir/kalender.pdf" || fail "no PDF from the installed tavo-pdf"
poll pane_lacks 'B i t t e' || fail "the print command did not end"
pane_lacks 'Achtung' || fail "the job failed"
tm send-keys Escape
poll row_is 24 "$main_menu" || fail "no main menu after the print menu"
tm send-keys Escape
expect_end 0
[ "$(head -c 5 "$dir/kalender.pdf")" = '%PDF-' ] || fail "kalender.pdf is no PDF"
if command -v pdfinfo >/dev/null; then
  grep -q '^Pages: *1$' <<<"$(pdfinfo "$dir/kalender.pdf")" || fail "the overview's PDF is not one page"
fi
echo "installed tavo prints through the tavo-pdf beside it"
