#!/usr/bin/env bash
# Installs the reference holiday library, exactly as its lock file pins it, into a folder of
# the build tree: npm ci from the package files of this folder.
#
#   install_reference.sh SOURCE_DIR TARGET_DIR
# Exit 77 (skipped) when npm is missing.
set -euo pipefail
source_dir=$1
target_dir=$2
if ! command -v npm >/dev/null; then
  echo "npm is missing: the holiday sets are not compared with the reference" >&2
  exit 77
fi
mkdir -p "$target_dir"
cp "$source_dir/package.json" "$source_dir/package-lock.json" "$target_dir/"
cd "$target_dir"
npm ci --no-audit --no-fund --loglevel=error
