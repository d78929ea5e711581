#!/usr/bin/env bash
# Builds the fuzz targets with clang, libFuzzer, AddressSanitizer and UndefinedBehaviorSanitizer
# in a build directory of their own (build-fuzz; the normal build is not touched) and runs
# every target for a bounded time, all at once. Fails when any target reports a fault: a
# sanitizer report, an uncaught exception, a failed check, a hang or running out of memory.
#
#   tests/fuzz/run.sh [SECONDS]      seconds per target, default 60
#
# The seeds in tests/fuzz/corpus/<target>/ are read only; what a run adds is kept in
# build-fuzz/fuzz-corpus/<target>/ for the next run. An input that made a target fail in
# this run is left in build-fuzz/fuzz-artifacts/<target>/: once the fault is fixed, copy it
# to tests/fuzz/regressions/<target>/ so that the replay test of the normal build keeps it
# fixed.
set -euo pipefail

seconds=${1:-60}
if ! [[ $seconds =~ ^[0-9]+$ ]] || [ "$seconds" -lt 1 ]; then
  echo "usage: $0 [SECONDS]" >&2
  exit 2
fi

here=$(cd "$(dirname "$0")" && pwd)
root=$(cd "$here/../.." && pwd)
build=$root/build-fuzz
jobs=$(nproc 2>/dev/null || echo 2)

compiler=$(command -v clang++-14 || command -v clang++ || true)
if [ -z "$compiler" ]; then
  echo "fuzz: clang++ is needed for the fuzz targets" >&2
  exit 1
fi

flags="-fsanitize=fuzzer-no-link,address,undefined -fno-sanitize-recover=all -fno-omit-frame-pointer"
cmake -S "$root" -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_CXX_COMPILER="$compiler" \
  -DCMAKE_CXX_FLAGS="$flags" -DTAVO_FUZZ=ON -DTAVO_BUILD_BENCHMARKS=OFF >/dev/null
cmake --build "$build" -j "$jobs" --target tavo_fuzz_targets

export ASAN_OPTIONS=${ASAN_OPTIONS:-detect_leaks=1}
export UBSAN_OPTIONS=${UBSAN_OPTIONS:-print_stacktrace=1}

targets=()
pids=()
for exe in "$build"/fuzz/fuzz_*; do
  name=${exe##*/fuzz_}
  corpus=$build/fuzz-corpus/$name
  artifacts=$build/fuzz-artifacts/$name
  rm -rf "$artifacts"
  mkdir -p "$corpus" "$artifacts"
  options=(-max_total_time="$seconds" -max_len=4096 -timeout=10 -rss_limit_mb=2048
           -print_final_stats=1 -artifact_prefix="$artifacts/")
  if [ -f "$here/dict/$name.dict" ]; then options+=(-dict="$here/dict/$name.dict"); fi
  # The outer limit only matters if a target stops answering altogether.
  timeout --kill-after=30 $((seconds + 300)) \
    "$exe" "${options[@]}" "$corpus" "$here/corpus/$name" >"$build/fuzz-$name.log" 2>&1 &
  targets+=("$name")
  pids+=($!)
done

# A figure of libFuzzer's final statistics in a log.
stat() { sed -n "s/^stat::$2: *//p" "$1" | tail -n 1; }

failed=()
printf '%-14s %12s %8s %10s %8s  %s\n' target executions exec/s new-units rss-mb result
for i in "${!targets[@]}"; do
  name=${targets[$i]}
  log=$build/fuzz-$name.log
  status=0
  wait "${pids[$i]}" || status=$?
  result=ok
  if [ "$status" -ne 0 ]; then
    result="FAILED (exit $status)"
    failed+=("$name")
  fi
  printf '%-14s %12s %8s %10s %8s  %s\n' "$name" "$(stat "$log" number_of_executed_units)" \
    "$(stat "$log" average_exec_per_sec)" "$(stat "$log" new_units_added)" \
    "$(stat "$log" peak_rss_mb)" "$result"
done

for name in "${failed[@]}"; do
  echo
  echo "=== fuzz_$name: $build/fuzz-$name.log"
  grep -E -A40 'ERROR:|runtime error|terminate called|deadly signal|timeout|out-of-memory' \
    "$build/fuzz-$name.log" | head -n 60 || tail -n 40 "$build/fuzz-$name.log"
  echo "inputs: $(ls "$build/fuzz-artifacts/$name" 2>/dev/null | tr '\n' ' ')"
done

if [ "${#failed[@]}" -ne 0 ]; then
  echo "fuzz: ${#failed[@]} target(s) failed: ${failed[*]}" >&2
  exit 1
fi
echo "fuzz: all ${#targets[@]} targets ran ${seconds}s without a fault"
