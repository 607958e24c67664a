#!/usr/bin/env bash
# Builds the client and the local stand-in service, starts the service on loopback and runs
# the client against it, signed in as the stand-in's demo operator (override with
# VOSTREL_COMPANY, VOSTREL_ACCOUNT and VOSTREL_PASSWORD). Ctrl+C ends both.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh

JOBS=$(nproc)
cmake -S . -B build -G Ninja >/dev/null
cmake --build build -j"$JOBS" --target Vostrel vostrel-testservice

PORT=${VOSTREL_SERVICE_PORT:-18080}
build/testservice/vostrel-testservice --port "$PORT" &
SERVICE=$!
trap 'kill $SERVICE 2>/dev/null || true' EXIT
sleep 0.5

# The program folder holds Config/ and log/; keep it out of the source tree.
export VOSTREL_HOME=${VOSTREL_HOME:-$PWD/build/run}
mkdir -p "$VOSTREL_HOME"
export VOSTREL_SERVICE_URL="http://127.0.0.1:$PORT"
export VOSTREL_PASSWORD=${VOSTREL_PASSWORD:-alice-pass}
# Without a display the program still runs (it has no windows of its own yet).
if [ -z "${DISPLAY:-}${WAYLAND_DISPLAY:-}" ]; then export QT_QPA_PLATFORM=offscreen; fi
build/src/app/Vostrel --company "${VOSTREL_COMPANY:-demo}" --account "${VOSTREL_ACCOUNT:-alice}" "$@"
