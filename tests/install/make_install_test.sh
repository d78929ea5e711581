#!/usr/bin/env bash
# `make install` as a packager runs it, on this build: PREFIX and DESTDIR are honoured,
# nothing lands outside DESTDIR/PREFIX, the layout below the prefix is complete, and the
# installed tavo-script, started from elsewhere, finds its data below the prefix. Then
# `make uninstall` removes exactly what the install put there: after an install over an
# earlier one the stage is empty again, and in a prefix that held files and directories
# before, those and a file of the user's in the program directory stay.
#
#   make_install_test.sh SOURCE_DIR BUILD_DIR
set -euo pipefail
source_dir=$1
build_dir=$2
if ! bash "$source_dir/tools/install-deps.sh" --check run 2>/dev/null; then
  echo "the packages for make run are missing: not installing them from a test" >&2
  exit 77
fi
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() {
  echo "FAIL: $*" >&2
  exit 1
}

make_in() { # target [stage]
  env -u MAKEFLAGS -u MFLAGS -u MAKELEVEL make -C "$source_dir" "$1" BUILD_DIR="$build_dir" \
    PREFIX=/opt/tavo DESTDIR="${2-}" JOBS=2 >"$work/log" 2>&1 ||
    { cat "$work/log" >&2; fail "make $1 failed"; }
}
# The stage as a list of paths with the type and content of each.
tree_of() {
  (cd "$1" && find . -mindepth 1 -printf '%y %p\n' | sort &&
    find . -type f -exec sha256sum {} + | sort -k 2)
}

stage=$work/stage
mkdir "$stage"
make_in install "$stage"
[ "$(cd "$stage" && find . -mindepth 1 -maxdepth 2)" = $'./opt\n./opt/tavo' ] ||
  fail "installed outside the prefix: $(cd "$stage" && find . -maxdepth 2)"

prefix=$stage/opt/tavo
programs=(tavo tavo-script)
[ ! -e "$build_dir/bin/tavo-pdf" ] || programs+=(tavo-pdf)
for program in "${programs[@]}"; do
  [ -x "$prefix/bin/$program" ] || fail "bin/$program is missing"
done
for f in share/tavo/ACDAT.DAT share/tavo/BS.TXT share/tavo/TAVOHELP.DAT share/tavo/TAVOHELP.IND \
  share/man/man1/tavo.1.gz share/man/man1/tavo-script.1.gz share/doc/tavo/README.md \
  share/doc/tavo/LICENSE share/doc/tavo/copyright share/doc/tavo/changelog.gz; do
  [ -s "$prefix/$f" ] || fail "$f is missing"
done
for f in ACDAT.DAT BS.TXT TAVOHELP.DAT TAVOHELP.IND feiertage/titel.txt feiertage/bayern.DAT \
  feiertage/oesterreich.DAT; do
  cmp -s "$prefix/share/tavo/$f" "$build_dir/bin/$f" || fail "share/tavo/$f differs from the build's"
done
[ "$(ls "$prefix/share/tavo/feiertage" | wc -l)" = 20 ] || fail "not the 19 holiday sets and titel.txt"

mkdir "$work/elsewhere"
cd "$work/elsewhere"
echo 'xdm<Enter><Enter>d<F1><snap><Esc><Esc><Esc>' | "$prefix/bin/tavo-script" >screens.txt ||
  fail "the installed tavo-script: exit $?"
! grep -q 'nicht gefunden' screens.txt || fail "$(grep 'nicht gefunden' screens.txt)"
[ -s LPT1.PRN ] || fail "no month calendar printed with the installed font"
[ "$(ls)" = $'LPT1.PRN\nscreens.txt' ] || fail "files written: $(ls)"

# The installed holiday sets, from another directory: the list and Bavaria's 15 August.
mkdir "$work/sets"
cd "$work/sets"
grep -Eq '^bayern +Bayern \(DE-BY\)$' <<<"$("$prefix/bin/tavo" --holidays list)" ||
  fail "the installed tavo does not list bayern"
echo 'xDUK<Esc><Esc>' | "$prefix/bin/tavo-script" --date 2026-01-01 --holidays bayern >/dev/null ||
  fail "the installed tavo-script --holidays bayern: exit $?"
grep -q '|Sa 1  8 15^22 29    |' KALENDER.TXT || fail "no 15 August in the overview: $(cat KALENDER.TXT)"

# Installed twice, with CPack's install into its staging directory in between (which
# rewrites CMake's manifest), then uninstalled once, without DESTDIR: nothing is left, not
# even the prefix, and the record is gone.
make_in install "$stage"
if command -v cpack >/dev/null; then
  cpack -G TGZ --config "$build_dir/CPackConfig.cmake" -B "$work/cpack" >"$work/cpack.log" 2>&1 ||
    { cat "$work/cpack.log" >&2; fail "cpack failed"; }
fi
make_in uninstall
[ -z "$(find "$stage" -mindepth 1)" ] || fail "left after make uninstall: $(cd "$stage" && find . -mindepth 1)"
[ ! -e "$build_dir/install_record.cmake" ] || fail "the install record is still there"

# A prefix in use: a program of another package in bin/, an empty man1/ of its own and a
# README of another package in share/doc/. A file the user puts into the program directory
# after the install keeps that directory.
stage=$work/stage-used
prefix=$stage/opt/tavo
mkdir -p "$prefix/bin" "$prefix/share/man/man1" "$prefix/share/doc/other"
echo other >"$prefix/bin/other"
echo readme >"$prefix/share/doc/other/README"
before=$(tree_of "$stage")
make_in install "$stage"
[ -x "$prefix/bin/tavo" ] || fail "bin/tavo was not installed into the used prefix"
echo mine >"$prefix/share/tavo/FARBE.DAT"
make_in uninstall
rm "$prefix/share/tavo/FARBE.DAT"
rmdir "$prefix/share/tavo" || fail "the program directory with the user's file was removed"
[ "$(tree_of "$stage")" = "$before" ] ||
  fail "make uninstall did not restore the used prefix: $(diff <(echo "$before") <(tree_of "$stage"))"
echo "make install: PREFIX and DESTDIR, the layout, the installed program finds its data;" \
  "make uninstall removes what it put there"
