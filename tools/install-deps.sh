#!/usr/bin/env bash
# Installs the Debian packages that the build and the tests need, when any is missing.
set -euo pipefail
# libcairo2-dev brings cairo, fontconfig and FreeType for tavo-pdf; fonts-dejavu-core its
# font; poppler-utils reads its PDFs back in the tests, and cups and cups-client give them a
# spooler of their own.
packages=(cmake g++ make pkg-config libncurses-dev libgtest-dev libbenchmark-dev tmux
  libcairo2-dev fonts-dejavu-core poppler-utils cups cups-client)
missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0
if [ "$(id -u)" -eq 0 ]; then
  apt-get update
  DEBIAN_FRONTEND=noninteractive apt-get install -y "${missing[@]}"
else
  echo "Missing packages. Install them with:"
  echo "  sudo apt-get install -y ${missing[*]}"
  exit 1
fi
