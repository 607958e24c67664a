#!/usr/bin/env bash
# Builds everything and runs all tests, in stages: the formatting check, the full build, the
# logic tests under AddressSanitizer + UndefinedBehaviorSanitizer and under ThreadSanitizer, each
# fuzz target for about 30 s (several at a time), and all tests of the full build. A failing
# stage fails the run; the later stages still run. The test stages run in homes of the run, and
# one that changes its home or what the project's programs keep in the user's home fails too.
# The time of each stage is printed at the end. Each stage is one function, run through `stage`.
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

# The test stages run in a home of the run: HOME and every XDG folder point into a fresh folder
# for each stage, so that whatever else runs on the machine may write into the user's home
# meanwhile. The compiler cache stays the user's: its folder and its configuration file are
# named before HOME moves (ccache would look for both under the moved home).
REAL_HOME=$HOME
if command -v ccache >/dev/null 2>&1; then
    if [ -z "${CCACHE_CONFIGPATH:-}" ]; then
        if [ -n "${CCACHE_DIR:-}" ]; then CCACHE_CONFIGPATH=$CCACHE_DIR/ccache.conf
        elif [ -d "$HOME/.ccache" ]; then CCACHE_CONFIGPATH=$HOME/.ccache/ccache.conf
        else CCACHE_CONFIGPATH=${XDG_CONFIG_HOME:-$HOME/.config}/ccache/ccache.conf; fi
        export CCACHE_CONFIGPATH
    fi
    if [ -z "${CCACHE_DIR:-}" ]; then
        CCACHE_DIR=$(ccache -k cache_dir) && export CCACHE_DIR || unset CCACHE_DIR
    fi
fi

# What lies in a folder, files with size and time, sorted.
tree_listing() {
    [ -d "$1" ] || return 0
    find "$1" -mindepth 1 -type d -printf 'd %P\n' -o -printf '%y %s %T@ %P\n' | sort
}

# The names the project's programs (the client, its tools, the test, fuzz and benchmark
# programs) write in a home: their settings, secret key, autostart entry and what Qt and its web
# engine keep per program. In the user's home only these are watched.
project_listing() {
    local home=$1 base name
    for base in .config .cache .local/share .local/state; do
        [ -d "$home/$base" ] || continue
        for name in "$home/$base"/Vostrel "$home/$base"/vostrel* "$home/$base"/Morwen "$home/$base"/Tidewell \
            "$home/$base"/test_* "$home/$base"/fuzz_* "$home/$base"/bench_*; do
            [ -e "$name" ] || continue
            echo "entry $name"
            tree_listing "$name" | sed "s|^|$name: |"
        done
    done
    if [ -e "$home/.config/autostart/vostrel.desktop" ]; then
        echo "entry $(stat -c '%s %Y' "$home/.config/autostart/vostrel.desktop") $home/.config/autostart/vostrel.desktop"
    fi
}

# in_run_home HOME FUNCTION [ARGS]: runs the function with HOME and the XDG folders in HOME (the
# runtime folder, which holds sockets and needs a short path, in a new folder under /tmp).
in_run_home() {
    local home=$1 runtime result=0
    runtime=$(mktemp -d /tmp/vostrel-ci-run.XXXXXX)
    (
        export HOME=$home XDG_CONFIG_HOME=$home/.config XDG_CACHE_HOME=$home/.cache \
            XDG_DATA_HOME=$home/.local/share XDG_STATE_HOME=$home/.local/state XDG_RUNTIME_DIR=$runtime
        "${@:2}"
    ) || result=$?
    rm -rf "$runtime"
    return $result
}

# keeps_home FUNCTION [ARGS]: runs the function in a fresh home of the run; it fails when that
# home, or what the project's programs write in the user's home, is not as it was before (the
# tests run with homes of their own), and the differences are printed.
keeps_home() {
    local home before after real_before real_after result=0 changed=0
    home=$(mktemp -d "$LOG_DIR/home.XXXXXX")
    mkdir -p "$home/.config" "$home/.cache" "$home/.local/share" "$home/.local/state"
    before=$(tree_listing "$home")
    real_before=$(project_listing "$REAL_HOME")
    in_run_home "$home" "$@" || result=$?
    after=$(tree_listing "$home")
    real_after=$(project_listing "$REAL_HOME")
    if [ "$before" != "$after" ]; then
        echo "the tests changed the run's home ($home):"
        diff <(printf '%s\n' "$before") <(printf '%s\n' "$after") || true
        changed=1
    fi
    if [ "$real_before" != "$real_after" ]; then
        echo "the tests changed the project's files in the user's home ($REAL_HOME):"
        diff <(printf '%s\n' "$real_before") <(printf '%s\n' "$real_after") || true
        changed=1
    fi
    rm -rf "$home"
    [ "$changed" = 0 ] || return 1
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
