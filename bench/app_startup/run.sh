#!/usr/bin/env bash
# bench/app_startup/run.sh [BUILD_DIR] [RUNS]
# Measures the main program's start-up under a private Xvfb inside the camera
# network namespace, in its own IPC namespace (so a copy running elsewhere
# cannot make it end at once as a second instance).
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
root=$(cd "$here/../.." && pwd)
build=${1:-$root/build}
runs=${2:-5}
exec "$root/scripts/camera-netns" --xvfb -- unshare --ipc \
  "$build/bin/bench_app_startup" "$build/bin/PellixZadiruze" "$runs" 3000
