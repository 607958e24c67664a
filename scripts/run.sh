#!/usr/bin/env bash
# Builds the client and the local stand-in service, starts the service on loopback and runs
# the client against it: the login window opens and the operator signs in there (the stand-in's
# demo operators: demo/alice with alice-pass, demo/bob with bob-pass); the main window follows
# and polls the stand-in; its exit logs out there and ends the program. Arguments go to the
# client, e.g. --company demo --account alice to sign in without the window (the password then
# comes from VOSTREL_PASSWORD). Ctrl+C or closing the window ends both.
# In the main window: a scripted visitor waits in the queue until accepted (the grid shows it once
# "排队访客" is ticked under "筛选访客"); select it and "接受对话" on the chat toolbar accepts it; the status dot at the top of the navigation bar and the tray icon's menu set
# the status (316 at the stand-in). VOSTREL_AUTO_AWAY_MINUTES=1 makes alice go away after one
# idle minute (the X server's idle time; elsewhere input to the program's own windows) and come
# back on the next input.
# Later in the script a channel's group chat ("Shop fans (group)") comes to alice: in its input
# box "@" opens the picker with the room's members; Enter takes one, and the message goes out
# with the mention. Alice's company has the shopping-recommendation and order-history tabs.
# The operators also have a call-center seat: the call-center page logs it in and, 20 s later
# (VOSTREL_SCRIPTED_CALL seconds; "off" for none), a customer's call rings the ring card. Its
# answer button connects the call (the talking balloon shows while the operator is elsewhere),
# the page's "挂断" hangs up into after-call work and "结束整理" ends it. Left unanswered, the
# customer hangs up after 30 s: the card and the page say "未接来电", there is no after-call
# work, and the status can be changed again.
# alice is offered the AI assistant: the round button at the lower right of the main window greets
# under the mouse and opens the assistant page, which follows the selected visitor; after Anna's
# third message the stand-in's AI tip about her shows as a bubble beside the button.
# The login window needs a desktop (X11); without DISPLAY and WAYLAND_DISPLAY only the
# command-line sign-in runs (offscreen), anything else stops here at once.
set -euo pipefail
cd "$(dirname "$0")/.."

# --demo plays the operator's day of the day test (tests/day) on this desktop, at a pace a person
# can follow: the program's own windows against the stand-in, driven by the test's hand.
if [ "${1:-}" = --demo ]; then
  if [ -z "${DISPLAY:-}" ]; then
    echo "run.sh --demo: the day is played on an X11 desktop: DISPLAY is not set." >&2
    exit 2
  fi
  bash scripts/install-deps.sh
  cmake -S . -B build -G Ninja >/dev/null
  cmake --build build -j"${JOBS:-$(nproc)}" --target test_day
  export VOSTREL_DAY_DEMO=1
  exec build/src/app/test_day
fi

WINDOWLESS=
for arg in "$@"; do
  case "$arg" in --company | --account) WINDOWLESS=1 ;; esac
done
if [ -z "${DISPLAY:-}${WAYLAND_DISPLAY:-}" ]; then
  if [ -z "$WINDOWLESS" ]; then
    echo "run.sh: no desktop (neither DISPLAY nor WAYLAND_DISPLAY is set): the login window cannot be shown." >&2
    echo "run.sh: run it on an X11 desktop, or sign in without the window:" >&2
    echo "run.sh:   VOSTREL_PASSWORD=alice-pass bash scripts/run.sh --company demo --account alice" >&2
    exit 2
  fi
  export QT_QPA_PLATFORM=offscreen
fi

bash scripts/install-deps.sh

JOBS=${JOBS:-$(nproc)}
cmake -S . -B build -G Ninja >/dev/null
cmake --build build -j"$JOBS" --target Vostrel vostrel-testservice

PORT=${VOSTREL_SERVICE_PORT:-18080}
# VOSTREL_CONTROL_PORT also opens the stand-in's control endpoint (faults, messages; see
# testservice/README.md).
CONTROL=${VOSTREL_CONTROL_PORT:-}
SERVICE_LOG=$(mktemp "${TMPDIR:-/tmp}/vostrel-testservice.XXXXXX")
# The scripted visitors answer what the operator sends them (text, pictures, emoticons).
SCRIPTED_CALL=${VOSTREL_SCRIPTED_CALL:-20}
[ "$SCRIPTED_CALL" = off ] && SCRIPTED_CALL=
build/testservice/vostrel-testservice --port "$PORT" ${CONTROL:+--control-port "$CONTROL"} --visitor-answers \
  ${SCRIPTED_CALL:+--scripted-call "$SCRIPTED_CALL"} >"$SERVICE_LOG" 2>&1 &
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

# The program folder holds Config/, log/ and the program data (data/: the style file and the
# language packs, which the build also puts beside the program); keep it out of the source tree.
export VOSTREL_HOME=${VOSTREL_HOME:-$PWD/build/run}
mkdir -p "$VOSTREL_HOME/Config"
cp -rf data/. "$VOSTREL_HOME/"
# The chat-record page for [General] IsUseLocalResource, as the build puts it beside the program.
mkdir -p "$VOSTREL_HOME/serviceRecords/dist"
cp -f testservice/pages/chatrecord/chatRecords.html "$VOSTREL_HOME/serviceRecords/dist/"
# The stand-in also serves the update description: the client checks it at start-up.
CONFIG="$VOSTREL_HOME/Config/Config.ini"
[ -f "$CONFIG" ] || printf '[Server]\n' >"$CONFIG"
# The client trusts no update key of its own; this run's program folder is told to trust the
# stand-in's test key, whose private half is in this repository, so that its packages install.
set_server_value() {
  local key=$1 value=$2 file=$3
  awk -v key="$key" -v value="$value" '
    /^\[/ { if (inServer && !done) { print key "=" value; done = 1 } inServer = ($0 == "[Server]") }
    inServer && index($0, key "=") == 1 { if (!done) print key "=" value; done = 1; next }
    { print }
    END { if (!done) { if (!inServer) print "[Server]"; print key "=" value } }
  ' "$file" >"$file.new" && mv "$file.new" "$file"
}
# On every run: the port may differ from the last one's.
set_server_value UpdateUrl "http://127.0.0.1:$PORT/update/VostrelUpdate.inf" "$CONFIG"
set_server_value UpdatePublicKey "$(build/testservice/vostrel-testservice --print-update-key)" "$CONFIG"
if [ -n "${VOSTREL_AUTO_AWAY_MINUTES:-}" ]; then
  ACCOUNT_CONFIG="$VOSTREL_HOME/Config/Configdemo_alice.ini"
  [ -f "$ACCOUNT_CONFIG" ] || printf '[General]\n' >"$ACCOUNT_CONFIG"
  awk -v value="$VOSTREL_AUTO_AWAY_MINUTES" '
    /^\[/ { if (inGeneral && !done) { print "IsAutoStatus=1"; print "AutoStatusTime=" value; done = 1 } inGeneral = ($0 == "[General]") }
    inGeneral && (index($0, "AutoStatusTime=") == 1 || index($0, "IsAutoStatus=") == 1) { next }
    { print }
    END { if (!done) { if (!inGeneral) print "[General]"; print "IsAutoStatus=1"; print "AutoStatusTime=" value } }
  ' "$ACCOUNT_CONFIG" >"$ACCOUNT_CONFIG.new" && mv "$ACCOUNT_CONFIG.new" "$ACCOUNT_CONFIG"
fi
export VOSTREL_SERVICE_URL="http://127.0.0.1:$PORT"
build/src/app/Vostrel "$@"
