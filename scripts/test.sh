#!/usr/bin/env bash
# Builds everything and runs all tests, in stages: the formatting check, the full build, the
# logic tests under AddressSanitizer + UndefinedBehaviorSanitizer and under ThreadSanitizer, each
# fuzz target for about 30 s (several at a time), and all tests of the full build. A failing
# stage fails the run; the later stages still run, and a test stage that leaves the user's home
# changed fails too. The time of each stage is printed at the end. Each stage is one function,
# run through `stage`.
set -euo pipefail
cd "$(dirname "$0")/.."

JOBS=${JOBS:-$(nproc)}  # the machine's cores unless set
export CTEST_OUTPUT_ON_FAILURE=1
status=0
stage_times=()
failed_stages=()
# Each stage's output is also kept here, so that the end of the run can say why a stage failed.
LOG_DIR=$(mktemp -d)
trap 'rm -rf "$LOG_DIR"' EXIT

# stage NAME FUNCTION [ARGS]: runs the function (with the arguments) as one timed stage.
stage() {
    local name=$1 fn=$2 start=$SECONDS result=ok log
    log="$LOG_DIR/${#stage_times[@]}.log"
    echo "== $name"
    if ! "$fn" "${@:3}" 2>&1 | tee "$log"; then
        result=FAILED
        status=1
        failed_stages+=("$name"$'\t'"$log")
    fi
    stage_times+=("$(printf '%-44s %5ds  %s' "$name" $((SECONDS - start)) "$result")")
}

# Why each failed stage failed: the last lines of its output (a failed fuzz run ends with its
# findings, a changed home with the differences), printed after the stage times so that they
# stay in view at the end of a long output.
why_failed() {
    local entry
    for entry in "${failed_stages[@]}"; do
        echo "== why \"${entry%%$'\t'*}\" failed (the end of its output)"
        grep -v '^[[:space:]]*$' "${entry#*$'\t'}" | tail -n 30
    done
}

# What a run could leave in the user's home: its entries, and what lies below the folders that
# programs keep settings, caches and data in (files with size and time). The compiler cache,
# which the builds of the test stages write, is left out.
home_listing() {
    local cache
    cache=$(ccache -k cache_dir 2>/dev/null || true)
    (cd "$HOME" && ls -A) | sed 's/^/entry /'
    local d
    for d in .config .cache .local .pki; do
        [ -d "$HOME/$d" ] || continue
        find "$HOME/$d" \( -path "$HOME/.cache/ccache" -o -path "$HOME/.config/ccache" -o -path "${cache:-/nonexistent}" \) \
            -prune -o -type d -printf 'd %p\n' -o -printf '%y %s %T@ %p\n'
    done | sort
}

# keeps_home FUNCTION: runs the function; it fails when the user's home is not as it found it
# afterwards (the tests run with homes of their own), and the differences are printed.
keeps_home() {
    local before after result=0
    before=$(home_listing)
    "$@" || result=$?
    after=$(home_listing)
    if [ "$before" != "$after" ]; then
        echo "the tests changed the user's home ($HOME):"
        diff <(printf '%s\n' "$before") <(printf '%s\n' "$after") || true
        return 1
    fi
    return $result
}

deps() {
    bash scripts/install-deps.sh
}

# Every C++ file of these folders must be formatted as the root .clang-format says; a folder that
# does not exist (yet) is skipped.
format_check() {
    local dirs=() d
    for d in src tests bench testservice tools fuzz; do
        if [ -d "$d" ]; then dirs+=("$d"); fi
    done
    [ ${#dirs[@]} -gt 0 ] || return 0
    find "${dirs[@]}" -type f \( -name '*.cpp' -o -name '*.cc' -o -name '*.h' -o -name '*.hpp' \) -print0 |
        xargs -0 -r -n 40 -P "$JOBS" clang-format --dry-run --Werror
}

# Line tables (-g1) are all the stack traces of failed tests and sanitizer reports need, and
# compile in two thirds of the time of full debug information; the sanitizer trees build at -O1,
# as the sanitizers advise, in half the time of -O2.
CI_FLAGS=(-DCMAKE_BUILD_TYPE=RelWithDebInfo "-DCMAKE_CXX_FLAGS_RELWITHDEBINFO=-O2 -g1 -DNDEBUG"
    "-DCMAKE_C_FLAGS_RELWITHDEBINFO=-O2 -g1 -DNDEBUG")
SANITIZER_FLAGS=(-DCMAKE_BUILD_TYPE=RelWithDebInfo "-DCMAKE_CXX_FLAGS_RELWITHDEBINFO=-O1 -g1 -DNDEBUG"
    "-DCMAKE_C_FLAGS_RELWITHDEBINFO=-O1 -g1 -DNDEBUG")

build_all() {
    cmake -S . -B build -G Ninja "${CI_FLAGS[@]}" -DVOSTREL_BUILD_BENCH=ON >/dev/null &&
        cmake --build build -j"$JOBS"
}

asan_tests() {
    cmake -S . -B build-asan -G Ninja "${SANITIZER_FLAGS[@]}" -DVOSTREL_LOGIC_ONLY=ON -DVOSTREL_SANITIZE=address,undefined \
        -DVOSTREL_BUILD_BENCH=OFF >/dev/null &&
        cmake --build build-asan -j"$JOBS" &&
        ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=print_stacktrace=1 \
            ctest --test-dir build-asan -j"$JOBS" --timeout 600
}

# Single-threaded tests that take minutes under ThreadSanitizer and find nothing there; they run
# in the AddressSanitizer and plain trees.
TSAN_SKIP='^RegexLimits\.HugeHostileMarkupNeverThrows$'

# Every logic test that starts threads; any report in our code ends its test with a failure. The
# suppressions name only libraries built without the sanitizer.
tsan_tests() {
    cmake -S . -B build-tsan -G Ninja "${SANITIZER_FLAGS[@]}" -DVOSTREL_LOGIC_ONLY=ON -DVOSTREL_SANITIZE=thread \
        -DVOSTREL_BUILD_BENCH=OFF >/dev/null &&
        cmake --build build-tsan -j"$JOBS" &&
        TSAN_OPTIONS="halt_on_error=1 second_deadlock_stack=1 suppressions=$PWD/scripts/tsan-suppressions.txt" \
            ctest --test-dir build-tsan -j"$JOBS" --timeout 600 -E "$TSAN_SKIP"
}

# Each fuzz target for about 30 s, several at a time, in its own clang tree.
fuzz_targets() {
    FUZZ_SECONDS=30 FUZZ_BUILD_JOBS="$JOBS" FUZZ_JOBS="$JOBS" bash scripts/fuzz.sh
}

all_tests() {
    ctest --test-dir build -j"$JOBS" --timeout 300 -LE '^day$'
}

# The operator's day with the whole program, after the other tests, within its own time limit.
day_test() {
    ctest --test-dir build -L '^day$' --output-on-failure
}

total_start=$SECONDS
stage "dependencies" deps
stage "format (clang-format --dry-run --Werror)" format_check
stage "build (logic + windows + benchmarks)" build_all
stage "AddressSanitizer + UBSan (logic tests)" keeps_home asan_tests
stage "ThreadSanitizer (logic tests)" keeps_home tsan_tests
stage "fuzz targets (clang, about 30 s each)" keeps_home fuzz_targets
stage "all tests" keeps_home all_tests
stage "the operator's day (test_day)" keeps_home day_test

echo "== stage times"
printf '%s\n' "${stage_times[@]}"
printf '%-44s %5ds\n' "total" $((SECONDS - total_start))
why_failed
exit $status
