#!/usr/bin/env bash
# Builds and runs the benchmarks (not part of CI); each prints every figure it measures as a
# ratio against its baseline, with its goal, on one line.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh
JOBS=${JOBS:-$(nproc)}
cmake -S . -B build -G Ninja -DVOSTREL_BUILD_BENCH=ON >/dev/null
cmake --build build -j"$JOBS"
status=0
for b in build/bench/bench_*; do
  # Only the programs: the build also leaves folders of the same prefix there.
  [ -f "$b" ] && [ -x "$b" ] || continue
  echo "== $(basename "$b")"
  QT_QPA_PLATFORM=offscreen "$b" --benchmark_min_time=0.2 || status=1
done
exit $status
