#!/usr/bin/env bash
# Builds everything and runs all tests: the full build, then the logic tests again under
# AddressSanitizer + UndefinedBehaviorSanitizer, the runtime tests under ThreadSanitizer, and
# each fuzz target for about 30 s.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh

JOBS=$(nproc)
export CTEST_OUTPUT_ON_FAILURE=1
status=0

echo "== build (logic + windows + benchmarks)"
cmake -S . -B build -G Ninja -DVOSTREL_BUILD_BENCH=ON >/dev/null
cmake --build build -j"$JOBS"

echo "== AddressSanitizer + UndefinedBehaviorSanitizer (logic tests)"
cmake -S . -B build-asan -G Ninja -DVOSTREL_LOGIC_ONLY=ON -DVOSTREL_SANITIZE=address,undefined \
      -DVOSTREL_BUILD_BENCH=OFF >/dev/null
cmake --build build-asan -j"$JOBS"
ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=print_stacktrace=1 \
  ctest --test-dir build-asan -j"$JOBS" --timeout 300 || status=1

echo "== ThreadSanitizer (runtime tests)"
cmake -S . -B build-tsan -G Ninja -DVOSTREL_LOGIC_ONLY=ON -DVOSTREL_SANITIZE=thread \
      -DVOSTREL_BUILD_BENCH=OFF >/dev/null
cmake --build build-tsan -j"$JOBS" --target test_runtime
TSAN_OPTIONS="halt_on_error=1 second_deadlock_stack=1" \
  ctest --test-dir build-tsan -j"$JOBS" --timeout 300 -R '^(Dispatch|MsgCenter|Loger|LogText|Listener)' || status=1

echo "== fuzz targets (clang, about 30 s each)"
FUZZ_SECONDS=30 FUZZ_BUILD_JOBS="$JOBS" bash scripts/fuzz.sh || status=1

echo "== all tests"
ctest --test-dir build -j"$JOBS" --timeout 300 || status=1
exit $status
