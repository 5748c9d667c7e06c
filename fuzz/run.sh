#!/usr/bin/env bash
# Builds the libFuzzer targets and runs each for a bounded time, starting from the seeds under
# fuzz/corpus/<target>/. Any crash, leak, sanitizer report or broken invariant fails the run; the
# input that caused it is left in build/fuzz/artifacts/<target>/ and should become a unit test.
#
#   fuzz/run.sh [seconds per target] [target...]
#
# TESSIVAR_FUZZ_BUILD moves the build directory (default build/fuzz).
set -euo pipefail

root="$(cd "$(dirname "$0")/.." && pwd)"
seconds="${1:-60}"
shift || true
targets=("$@")
[ ${#targets[@]} -gt 0 ] || targets=(fuzz_entry fuzz_lexer fuzz_shorthand fuzz_exchange)
build="${TESSIVAR_FUZZ_BUILD:-$root/build/fuzz}"

mkdir -p "$build"
cmake -S "$root" -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_CXX_COMPILER=clang++ \
  -DTESSIVAR_FUZZ=ON -DTESSIVAR_CARGO_TESTS=OFF >"$build/configure.log" 2>&1 ||
  { cat "$build/configure.log"; exit 1; }
cmake --build "$build" -j "$(nproc)" --target "${targets[@]}"

export ASAN_OPTIONS="detect_leaks=1:abort_on_error=1"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"
status=0
for target in "${targets[@]}"; do
  # New inputs go to a scratch corpus, so the committed seeds stay small.
  work="$build/corpus/$target"
  artifacts="$build/artifacts/$target"
  mkdir -p "$work" "$artifacts"
  log="$build/$target.log"
  echo "== $target: ${seconds}s"
  if "$build/fuzz/$target" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 -max_len=4096 \
    -print_final_stats=1 -artifact_prefix="$artifacts/" "$work" "$root/fuzz/corpus/$target" \
    >"$log" 2>&1; then
    runs="$(grep -o 'stat::number_of_executed_units: *[0-9]*' "$log" | grep -o '[0-9]*$' || true)"
    echo "   ok: ${runs:-?} executions, no findings"
  else
    status=1
    echo "   FINDING (log: $log, input in $artifacts/):"
    grep -E 'invariant violated|ERROR:|SUMMARY|Test unit written' "$log" | head -n 20 || tail -n 40 "$log"
  fi
done
exit "$status"
