#!/usr/bin/env bash
# Builds the fuzz targets of fuzz/ with clang (libFuzzer, AddressSanitizer and
# UndefinedBehaviorSanitizer) in build-fuzz/ and runs each of them for FUZZ_SECONDS seconds
# (default 300; CI runs 30). Each run starts from the seed inputs in fuzz/corpus/<target>/, the
# kept findings in fuzz/regressions/<target>/ and what earlier runs on this machine found
# (build-fuzz/corpus/<target>/). A finding is written to build-fuzz/findings/<target>/ and the
# script fails; mend it, then keep the input in fuzz/regressions/<target>/.
#   bash scripts/fuzz.sh                     all targets
#   bash scripts/fuzz.sh fuzz_sanitizer      only the named ones
set -euo pipefail
cd "$(dirname "$0")/.."

SECONDS_EACH=${FUZZ_SECONDS:-300}
JOBS=${FUZZ_BUILD_JOBS:-4}
TREE=build-fuzz

cmake -S . -B "$TREE" -G Ninja -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ \
      -DCMAKE_BUILD_TYPE=RelWithDebInfo -DVOSTREL_FUZZ=ON -DVOSTREL_LOGIC_ONLY=ON \
      -DVOSTREL_BUILD_TESTS=OFF -DVOSTREL_BUILD_BENCH=OFF >/dev/null
cmake --build "$TREE" -j"$JOBS" --target fuzz_targets

if [ $# -gt 0 ]; then
  targets=("$@")
else
  targets=()
  for dir in fuzz/corpus/*/; do targets+=("$(basename "$dir")"); done
fi

export ASAN_OPTIONS=${ASAN_OPTIONS:-detect_leaks=1:abort_on_error=1}
export UBSAN_OPTIONS=${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}
status=0
for t in "${targets[@]}"; do
  work="$TREE/corpus/$t"
  findings="$TREE/findings/$t"
  mkdir -p "$work" "$findings" "fuzz/regressions/$t"
  echo "== $t (${SECONDS_EACH} s)"
  # -timeout: one input taking longer is a finding (a hang or quadratic walk); the run stops
  # at the first finding.
  if ! "$TREE/fuzz/$t" "$work" "fuzz/corpus/$t" "fuzz/regressions/$t" \
        -max_total_time="$SECONDS_EACH" -timeout=10 -rss_limit_mb=2048 -max_len=16384 \
        -print_final_stats=1 -artifact_prefix="$findings/" >"$findings/run.log" 2>&1; then
    echo "$t: finding, see $findings/ (last lines of its log below)"
    tail -n 40 "$findings/run.log"
    status=1
  else
    grep -E "stat::number_of_executed_units|stat::peak_rss_mb" "$findings/run.log" | tr '\n' ' '
    echo
  fi
done
exit $status
