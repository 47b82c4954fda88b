# Shared helpers for the scripts in this folder (sourced, not run).
ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
JOBS="${JOBS:-$(nproc)}"

# configure_and_build DIR [cmake args...]: configure once, then build everything in DIR.
configure_and_build() {
  local dir="$1"; shift
  cmake -S "$ROOT" -B "$ROOT/$dir" -G Ninja "$@" >/dev/null
  cmake --build "$ROOT/$dir" -j "$JOBS"
}

# require_private_netns: exit unless this process sees no network interface but
# loopback (as in the private namespace camera-netns makes), so nothing started
# here can reach another machine.
require_private_netns() {
  local links
  links=$(ip -o link 2>/dev/null) || { echo "$(basename "$0"): cannot list interfaces; not running" >&2; exit 97; }
  if printf '%s\n' "$links" | grep -v ' lo:' | grep . >/dev/null; then
    echo "$(basename "$0"): not inside a private network namespace; not running" >&2
    exit 97
  fi
}
