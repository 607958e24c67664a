#!/usr/bin/env bash
# Builds the client and the local stand-in service, starts the service on loopback and runs
# the client against it, signed in as the stand-in's demo operator (override with
# VOSTREL_COMPANY, VOSTREL_ACCOUNT and VOSTREL_PASSWORD). Ctrl+C ends both.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh

JOBS=${JOBS:-$(nproc)}
cmake -S . -B build -G Ninja >/dev/null
cmake --build build -j"$JOBS" --target Vostrel vostrel-testservice

PORT=${VOSTREL_SERVICE_PORT:-18080}
# VOSTREL_CONTROL_PORT also opens the stand-in's control endpoint (faults, messages; see
# testservice/README.md).
CONTROL=${VOSTREL_CONTROL_PORT:-}
SERVICE_LOG=$(mktemp "${TMPDIR:-/tmp}/vostrel-testservice.XXXXXX")
build/testservice/vostrel-testservice --port "$PORT" ${CONTROL:+--control-port "$CONTROL"} >"$SERVICE_LOG" 2>&1 &
SERVICE=$!
trap 'kill $SERVICE 2>/dev/null || true; rm -f "$SERVICE_LOG"' EXIT
# The client runs only against our own stand-in: when it cannot listen (the port is taken),
# stop here rather than sign in to whatever holds the port.
READY="listening on"
[ -n "$CONTROL" ] && READY="control on"
for _ in $(seq 100); do
  grep -q "^$READY" "$SERVICE_LOG" && break
  if ! kill -0 "$SERVICE" 2>/dev/null; then
    echo "run.sh: the stand-in service did not start on 127.0.0.1:$PORT:" >&2
    cat "$SERVICE_LOG" >&2
    exit 1
  fi
  sleep 0.05
done
if ! grep -q "^$READY" "$SERVICE_LOG"; then
  echo "run.sh: the stand-in service is not listening on 127.0.0.1:$PORT after 5 s" >&2
  exit 1
fi
cat "$SERVICE_LOG"

# The program folder holds Config/ and log/; keep it out of the source tree.
export VOSTREL_HOME=${VOSTREL_HOME:-$PWD/build/run}
mkdir -p "$VOSTREL_HOME"
export VOSTREL_SERVICE_URL="http://127.0.0.1:$PORT"
export VOSTREL_PASSWORD=${VOSTREL_PASSWORD:-alice-pass}
# Without a display the program still runs (it has no windows of its own yet).
if [ -z "${DISPLAY:-}${WAYLAND_DISPLAY:-}" ]; then export QT_QPA_PLATFORM=offscreen; fi
build/src/app/Vostrel --company "${VOSTREL_COMPANY:-demo}" --account "${VOSTREL_ACCOUNT:-alice}" "$@"
