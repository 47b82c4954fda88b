#!/usr/bin/env bash
# The real program's single-instance guard with its brand keys: a second start
# ends at once with 0 while the first runs, and after a kill -9 of the first
# the next start comes up (and guards again). Runs in a private IPC namespace
# so copies of the program running elsewhere on the machine do not interfere.
set -u
prog=$1
if [ "${PZ_IN_IPC_NS:-}" != 1 ]; then
  unshare --ipc true 2>/dev/null || { echo "no private IPC namespace; skipped"; exit 77; }
  exec unshare --ipc env PZ_IN_IPC_NS=1 "$0" "$@"
fi
[ -n "${DISPLAY:-}" ] || { echo "no X display; skipped"; exit 77; }
export QT_QPA_PLATFORM=xcb
data=$(mktemp -d)
export XDG_DATA_HOME=$data
pids=()
cleanup() { for p in "${pids[@]}"; do kill -9 "$p" 2>/dev/null; done; rm -rf "$data"; }
trap cleanup EXIT
fail() { echo "FAIL: $*"; exit 1; }

start_and_wait_up() {
  rm -f "$data/Varnel/WirelessConfig/saveset.xml"
  "$prog" >/dev/null 2>&1 &
  pids+=($!)
  last=$!
  # The settings file is written only after the guard was passed.
  for _ in $(seq 150); do
    [ -s "$data/Varnel/WirelessConfig/saveset.xml" ] && return 0
    kill -0 "$last" 2>/dev/null || return 1
    sleep 0.1
  done
  return 1
}

second_start_ends_at_once() {
  timeout 20 "$prog" >/dev/null 2>&1
  local rc=$?
  [ $rc -eq 0 ] || fail "second start exited with $rc (124 = still running), expected 0"
}

start_and_wait_up || fail "first instance did not come up"
first=$last
second_start_ends_at_once
kill -0 "$first" 2>/dev/null || fail "first instance ended"

kill -9 "$first"
wait "$first" 2>/dev/null
start_and_wait_up || fail "start after kill -9 of the first did not come up"
sleep 1
kill -0 "$last" 2>/dev/null || fail "start after kill -9 did not stay up"
second_start_ends_at_once
echo "ok"
