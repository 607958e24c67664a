#!/usr/bin/env bash
# Builds and runs the benchmarks (not part of CI). Each prints every figure it measures against
# its baseline, with its goal and "ok" or "MISSED", on one line; at the end a table gathers all
# of them. Each benchmark exits 3 when one of its figures missed its goal, other non-zero codes
# when it failed. Exits non-zero when a figure missed its goal or a benchmark failed or printed none.
# BENCH_FILTER (a pattern of program names) runs only some of them.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh
JOBS=${JOBS:-$(nproc)}
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo "-DCMAKE_CXX_FLAGS_RELWITHDEBINFO=-O2 -g1 -DNDEBUG" \
    "-DCMAKE_C_FLAGS_RELWITHDEBINFO=-O2 -g1 -DNDEBUG" -DVOSTREL_BUILD_BENCH=ON >/dev/null
cmake --build build -j"$JOBS"

results=$(mktemp)
# The benchmarks run with a home of their own: what they keep (settings, caches, data) stays out
# of the user's, and their temporary and runtime folders are in it, so that nothing stays behind.
bench_home=$(mktemp -d)
mkdir -p -m 700 "$bench_home/tmp" "$bench_home/run"
trap 'rm -f "$results"; rm -rf "$bench_home"' EXIT
export VOSTREL_BENCH_RESULTS=$results
status=0
failed=()
for b in build/bench/bench_*; do
    # Only the programs: the build also leaves folders of the same prefix there.
    [ -f "$b" ] && [ -x "$b" ] || continue
    name=$(basename "$b")
    if [ -n "${BENCH_FILTER:-}" ] && ! [[ $name =~ $BENCH_FILTER ]]; then continue; fi
    echo "== $name"
    rows=$(wc -l <"$results")
    code=0
    HOME=$bench_home XDG_CONFIG_HOME=$bench_home/.config XDG_CACHE_HOME=$bench_home/.cache \
        XDG_DATA_HOME=$bench_home/.local/share XDG_STATE_HOME=$bench_home/.local/state \
        XDG_RUNTIME_DIR=$bench_home/run TMPDIR=$bench_home/tmp \
        QT_QPA_PLATFORM=offscreen "$b" --benchmark_min_time=0.2 || code=$?
    if [ "$code" -ne 0 ] && [ "$code" -ne 3 ]; then
        failed+=("$name: exited with an error ($code)")
    elif [ "$code" -eq 3 ] && ! tail -n +"$((rows + 1))" "$results" | grep -q $'\tMISSED$'; then
        failed+=("$name: exited 3 without a missed figure")
    elif [ "$(wc -l <"$results")" -eq "$rows" ]; then
        failed+=("$name: printed no figure")
    fi
done

echo
echo "== all figures (ratio to the baseline; goal: at most)"
printf '%-28s %-96s %8s %6s  %s\n' program figure ratio goal verdict
while IFS=$'\t' read -r program figure ratio goal verdict; do
    printf '%-28s %-96.96s %8s %6s  %s\n' "$program" "$figure" "$ratio" "$goal" "$verdict"
done <"$results"
missed=$(grep -c $'\tMISSED$' "$results" || true)
total=$(wc -l <"$results")
echo "$((total - missed)) of $total figures met their goal"
for f in ${failed[@]+"${failed[@]}"}; do echo "FAILED $f"; done
if [ "$missed" -gt 0 ] || [ ${#failed[@]} -gt 0 ]; then status=1; fi
exit $status
