#!/usr/bin/env bash
# `make run` in a fresh copy of the checkout, typed into a shell in tmux as a new user would:
# it builds the program and its data but no test or benchmark executable, starts tavo in
# run/ at the top of the checkout with build/bin first on PATH, and `make clean` later keeps
# run/ and the user's files in it. run/ is ignored by git.
#
#   make_run_test.sh SOURCE_DIR
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
source_dir=$(cd "$1" && pwd)
# shellcheck source=../frontend/terminal/tmux_harness.sh
source "$here/../frontend/terminal/tmux_harness.sh"

if ! bash "$source_dir/tools/install-deps.sh" --check run; then
  echo "the packages for make run are missing: not installing them from a test" >&2
  exit 77
fi

# The copy holds what a clone of the current state would: the tracked files and the new ones
# that are not ignored, without any build directory.
src=$work/src
mkdir "$src"
if git -C "$source_dir" rev-parse --is-inside-work-tree >/dev/null 2>&1; then
  (cd "$source_dir" && git ls-files -z --cached --others --exclude-standard |
    while IFS= read -r -d '' f; do [ -e "$f" ] && printf '%s\0' "$f"; done |
    tar --null -T - -cf -) | tar -C "$src" -xf -
else
  tar -C "$source_dir" --exclude='./build' --exclude='./build-*' --exclude='./run' -cf - . |
    tar -C "$src" -xf -
fi
[ ! -e "$src/build" ] && [ ! -e "$src/run" ] || fail "the copy is not fresh"

# Polls like the harness's poll, with a deadline long enough for the whole build.
poll_build() {
  local deadline=$(($(now_us) + 840000000))
  until "$@"; do
    (($(now_us) < deadline)) || return 1
    sleep 0.2
  done
}
intro_or_end() { text_at 25 1 'weiter mit (ENTER)' || [ -s "$work/after" ]; }

# At most 8 compile jobs: the test runs beside the rest of the suite.
jobs=$(nproc 2>/dev/null || echo 2)
((jobs <= 8)) || jobs=8
start_shell tmux-256color
run_program "make run JOBS=$jobs" "$src"
poll_build intro_or_end || fail "make run did not start tavo"
[ ! -s "$work/after" ] || fail "make run ended without starting tavo: $(tail -5 "$work/stderr")"

# The running tavo: the one whose executable is the build's.
tavo_pid=""
for p in /proc/[0-9]*; do
  if [ "$(readlink "$p/exe" 2>/dev/null)" = "$src/build/bin/tavo" ]; then tavo_pid=${p#/proc/}; fi
done
[ -n "$tavo_pid" ] || fail "no process runs $src/build/bin/tavo"
cwd=$(readlink "/proc/$tavo_pid/cwd")
[ "$cwd" = "$src/run" ] || fail "tavo runs in $cwd, expected $src/run"
path=$(tr '\0' '\n' <"/proc/$tavo_pid/environ" | sed -n 's/^PATH=//p')
[ "${path%%:*}" = "$src/build/bin" ] || fail "PATH of tavo is $path, build/bin is not first"

to_main_menu
tm send-keys Escape
expect_end 0

# Only the programs, the data and the build-time generators of the data were built.
[ -x "$src/build/bin/tavo" ] && [ -x "$src/build/bin/tavo-script" ] || fail "programs missing"
for f in ACDAT.DAT BS.TXT TAVOHELP.DAT TAVOHELP.IND; do
  [ -s "$src/build/bin/$f" ] || fail "data file $f missing"
done
while IFS= read -r -d '' f; do
  [ "$(head -c 4 "$f" | od -An -tx1 | tr -d ' ')" = 7f454c46 ] || continue
  case ${f#"$src/build/"} in
    bin/tavo | bin/tavo-script | bin/tavo-pdf | tools/gen_*) ;;
    *) fail "make run built an executable that running does not need: ${f#"$src/"}" ;;
  esac
done < <(find "$src/build" -type f -perm -u+x ! -path '*/CMakeFiles/*' -print0)

# run/ is ignored by git and survives make clean with the user's files.
if command -v git >/dev/null; then
  git -C "$src" init -q
  git -C "$src" check-ignore -q run/ || fail "run/ is not ignored by git"
fi
echo "own rules" >"$src/run/KALENDER.DAT"
env -u MAKEFLAGS -u MFLAGS -u MAKELEVEL make -C "$src" clean >/dev/null
[ ! -e "$src/build" ] || fail "make clean left build/"
[ "$(cat "$src/run/KALENDER.DAT")" = "own rules" ] || fail "make clean touched run/"

echo "make run: fresh build without tests, tavo in run/, make clean keeps run/"
