#!/usr/bin/env bash
# bench/app_panes/run.sh [BUILD_DIR] [RUNS] [SECONDS]
# Runs the panes benchmark under a private Xvfb inside the camera network
# namespace (the program starts in an IPC namespace of its own).
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
root=$(cd "$here/../.." && pwd)
build=${1:-$root/build}
exec "$root/scripts/camera-netns" --xvfb -- "$build/bin/bench_app_panes" "${2:-5}" "${3:-10}"
