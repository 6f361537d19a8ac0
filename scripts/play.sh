#!/usr/bin/env bash
# Builds quarn and runs it: in a window when there is a display, headless otherwise.
set -euo pipefail
cd "$(dirname "$0")/.."
if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ]; then
  echo "No display found: running quarn headless (its log follows; Ctrl+C stops it)."
  mode=(--headless)
else
  mode=()
fi
make --no-print-directory build >&2
exec build/bin/quarn "${mode[@]}" "$@"
