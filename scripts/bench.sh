#!/usr/bin/env bash
# Builds and runs the benchmarks (not part of CI); each prints its ratio against the baseline.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh
cmake -S . -B build -G Ninja -DVOSTREL_BUILD_BENCH=ON >/dev/null
cmake --build build -j"$(nproc)"
for b in build/bench/bench_*; do
  [ -x "$b" ] || continue
  echo "== $(basename "$b")"
  QT_QPA_PLATFORM=offscreen "$b" --benchmark_min_time=0.2
done
