#!/usr/bin/env bash
# Builds the client and the local stand-in service, starts the service on loopback and runs
# the client against it.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh

JOBS=$(nproc)
cmake -S . -B build -G Ninja >/dev/null
cmake --build build -j"$JOBS" --target Vostrel vostrel-testservice

PORT=${VOSTREL_SERVICE_PORT:-18080}
build/testservice/vostrel-testservice --port "$PORT" --data testservice/data &
SERVICE=$!
trap 'kill $SERVICE 2>/dev/null || true' EXIT
sleep 0.5
VOSTREL_SERVICE_URL="http://127.0.0.1:$PORT" build/src/app/Vostrel "$@"
