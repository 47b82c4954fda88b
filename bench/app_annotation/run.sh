#!/usr/bin/env bash
# bench/app_annotation/run.sh [BUILD_DIR] [MOVES] [SECONDS]
# Runs the annotation benchmark under a private Xvfb inside the camera network
# namespace, once without and once with a compositing manager.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
root=$(cd "$here/../.." && pwd)
build=${1:-$root/build}
"$root/scripts/camera-netns" --xvfb -- "$build/bin/bench_app_annotation" "${2:-300}" "${3:-10}"
"$root/scripts/camera-netns" --xvfb -- "$build/bin/bench_app_annotation" "${2:-300}" "${3:-10}" --compositor
