#!/usr/bin/env bash
# Installs the Debian packages that a command of the project needs, when any is missing.
#
#   tools/install-deps.sh [--check] run [PACKAGE...]    building, running and installing tavo
#   tools/install-deps.sh [--check] test [PACKAGE...]   the above, the browser build and the whole
#                                                       test suite
#   tools/install-deps.sh [--check] web [PACKAGE...]    the browser build (make web)
#
# Further package names are added to the set (make package adds dpkg-dev). As root the missing
# packages are installed with apt-get; otherwise the one command that installs them is printed
# and the exit status is 1. With --check nothing is installed: the missing packages are listed
# and the exit status is 1 when there are any.
set -euo pipefail

# Compiler and build tools, curses for the terminal, cairo and the font for the print filter.
run_packages=(cmake g++ make pkg-config libncurses-dev libcairo2-dev fonts-dejavu-core)
# GoogleTest and Google Benchmark; tmux for the end-to-end tests; poppler's pdfinfo, pdftotext
# and pdftoppm to read printed PDFs back; mandoc to lint the manual pages; a CUPS daemon and
# its clients for the spooler tests, and the PDF printer of the printing guide; locales for
# localedef; dpkg-dev and lintian for the package test; clang for the second compiler of
# continuous integration.
test_packages=(libgtest-dev libbenchmark-dev tmux poppler-utils mandoc cups cups-client
  printer-driver-cups-pdf locales dpkg-dev lintian clang chromium)
# emscripten and Node.js (with npm) for the site, Chromium to open it and for its tests; GNU
# Unifont's sources for its screen font, its package for the font's licence; the PDF font;
# Python's web server for make web-serve.
web_packages=(cmake make emscripten nodejs chromium unifont fonts-unifont fonts-dejavu-core
  python3)

usage() {
  echo "usage: $0 [--check] run|test|web [PACKAGE...]" >&2
  exit 2
}

check_only=false
if [ "${1-}" = --check ]; then
  check_only=true
  shift
fi
[ $# -ge 1 ] || usage
set_name=$1
shift
case $set_name in
  run) packages=("${run_packages[@]}") ;;
  test) packages=("${run_packages[@]}" "${test_packages[@]}" "${web_packages[@]}") ;;
  web) packages=("${web_packages[@]}") ;;
  *) usage ;;
esac
packages+=("$@")

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0

if $check_only; then
  echo "Missing packages: ${missing[*]}" >&2
  exit 1
fi
if [ "$(id -u)" -eq 0 ]; then
  apt-get update
  DEBIAN_FRONTEND=noninteractive apt-get install -y "${missing[@]}"
else
  echo "Missing packages. Install them with:" >&2
  echo "  sudo apt-get update && sudo apt-get install -y ${missing[*]}" >&2
  exit 1
fi
