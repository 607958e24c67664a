#!/usr/bin/env bash
# Builds the fuzz targets of fuzz/ with clang (libFuzzer, AddressSanitizer and
# UndefinedBehaviorSanitizer) in build-fuzz/ and runs each of them for FUZZ_SECONDS seconds
# (default 300; CI runs 30), FUZZ_JOBS targets at a time (default: half the cores, at least one;
# each target is one single-threaded process). Each run starts from the seed inputs in
# fuzz/corpus/<target>/, the kept findings in fuzz/regressions/<target>/ and what earlier runs on
# this machine found (build-fuzz/corpus/<target>/). Each target's log is
# build-fuzz/findings/<target>/run.log; a finding is written beside it and the script fails;
# mend it, then keep the input in fuzz/regressions/<target>/.
#   bash scripts/fuzz.sh                     all targets
#   bash scripts/fuzz.sh fuzz_sanitizer      only the named ones
set -euo pipefail
cd "$(dirname "$0")/.."

SECONDS_EACH=${FUZZ_SECONDS:-300}
JOBS=${FUZZ_BUILD_JOBS:-4}
cores=$(nproc 2>/dev/null || getconf _NPROCESSORS_ONLN 2>/dev/null || echo 2)
RUN_JOBS=${FUZZ_JOBS:-$((cores / 2))}
if ! [[ "$RUN_JOBS" =~ ^[0-9]+$ ]] || [ "$RUN_JOBS" -lt 1 ]; then RUN_JOBS=1; fi
TREE=build-fuzz

cmake -S . -B "$TREE" -G Ninja -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ \
      -DCMAKE_BUILD_TYPE=RelWithDebInfo "-DCMAKE_CXX_FLAGS_RELWITHDEBINFO=-O1 -g1 -DNDEBUG" \
      "-DCMAKE_C_FLAGS_RELWITHDEBINFO=-O1 -g1 -DNDEBUG" -DVOSTREL_FUZZ=ON -DVOSTREL_LOGIC_ONLY=ON \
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

# A target's seconds: SECONDS_EACH times its share in fuzz/budget.txt (percent, default 100), at
# least 5 s.
seconds_of() {
  local share
  share=$(awk -v t="$1" '$1 == t { print $2 }' fuzz/budget.txt 2>/dev/null)
  share=${share:-100}
  local s=$((SECONDS_EACH * share / 100))
  if [ "$s" -lt 5 ]; then s=5; fi
  echo "$s"
}

# One target: its exit status goes to findings/<target>/status, read once all have ended.
run_target() {
  local t=$1 work="$TREE/corpus/$1" findings="$TREE/findings/$1"
  # The files a target writes as it goes stay in a temporary folder of its own, gone after it.
  local temp="$PWD/$findings/tmp"
  rm -rf "$temp" && mkdir -p "$temp"
  # -timeout: one input taking longer is a finding (a hang or quadratic walk); the run stops
  # at the first finding.
  TMPDIR="$temp" "$TREE/fuzz/$t" "$work" "fuzz/corpus/$t" "fuzz/regressions/$t" \
    -max_total_time="$(seconds_of "$t")" -timeout=10 -rss_limit_mb=2048 -max_len=16384 \
    -print_final_stats=1 -artifact_prefix="$findings/" >"$findings/run.log" 2>&1 &
  local pid=$!
  trap 'kill "$pid" 2>/dev/null || true; exit 143' INT TERM
  local rc=0
  wait "$pid" || rc=$?
  rm -rf "$temp"
  echo "$rc" >"$findings/status"
  if [ "$rc" = 0 ]; then echo "-- $t done"; else echo "-- $t: finding (exit $rc)"; fi
}

# One line or a few on why a target failed: its exit status, what the sanitizer or libFuzzer
# said and the input it wrote. A status over 128 with nothing said is a signal from outside the
# target (the kernel's out-of-memory killer, say).
finding_digest() {
  local t=$1 findings="$TREE/findings/$1" rc
  rc=$(cat "$findings/status" 2>/dev/null || echo "none: the target did not end")
  echo "-- $t: exit $rc"
  grep -a -m 6 -E "check failed|ERROR:|SUMMARY:|deadly signal|out-of-memory|timeout after|Test unit written|Killed|No such file" \
    "$findings/run.log" 2>/dev/null | cut -c1-200 | sed 's/^/   /' || true
  case "$rc" in
    ''|*[!0-9]*) ;;
    *) if [ "$rc" -gt 128 ] && ! grep -a -q -E "ERROR:|deadly signal" "$findings/run.log" 2>/dev/null; then
         echo "   ended by signal $((rc - 128)) from outside the target; the last lines of its log:"
         tail -n 3 "$findings/run.log" 2>/dev/null | cut -c1-200 | sed 's/^/   /'
       fi ;;
  esac
}

# Stops the running targets when the script is interrupted.
running=()
trap 'for p in "${running[@]}"; do kill "$p" 2>/dev/null || true; done; exit 130' INT TERM

echo "== ${#targets[@]} fuzz targets, about ${SECONDS_EACH} s each (shares in fuzz/budget.txt), ${RUN_JOBS} at a time"
for t in "${targets[@]}"; do
  mkdir -p "$TREE/corpus/$t" "$TREE/findings/$t" "fuzz/regressions/$t"
  rm -f "$TREE/findings/$t/status"
  while [ "$(jobs -rp | wc -l)" -ge "$RUN_JOBS" ]; do wait -n || true; done
  run_target "$t" &
  running+=("$!")
done
wait || true

status=0
failed=()
for t in "${targets[@]}"; do
  findings="$TREE/findings/$t"
  if [ "$(cat "$findings/status" 2>/dev/null || echo 1)" = 0 ]; then
    echo "== $t: $(grep -E "stat::number_of_executed_units|stat::peak_rss_mb" "$findings/run.log" | tr -s ' ' | tr '\n' ' ')"
  else
    echo "== $t: finding, see $findings/ (last lines of its log below)"
    tail -n 40 "$findings/run.log"
    failed+=("$t")
    status=1
  fi
done
# The findings once more, short, as the last lines of the output.
if [ ${#failed[@]} -gt 0 ]; then
  echo "== ${#failed[@]} of ${#targets[@]} fuzz targets failed"
  for t in "${failed[@]}"; do finding_digest "$t"; done
fi
exit $status
