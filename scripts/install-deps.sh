#!/usr/bin/env bash
# Installs the Debian packages quarn builds and runs with, only those that are missing.
set -euo pipefail

packages=(
  build-essential cmake pkg-config
  libsdl2-dev libsdl2-ttf-dev libbullet-dev librecast-dev libsqlite3-dev nlohmann-json3-dev
  libstb-dev libglm-dev libepoxy-dev libfmt-dev libcli11-dev
  libgtest-dev libgmock-dev libbenchmark-dev
  fonts-dejavu-core xvfb xauth libgl1-mesa-dri libegl-dev libgl-dev libegl1-mesa libgles2
)

# --web: also what the browser build and its test need.
if [ "${1:-}" = "--web" ]; then
  packages+=(emscripten dpkg-dev nodejs chromium)
fi

missing=()
for p in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$p")
  fi
done
[ ${#missing[@]} -eq 0 ] && exit 0

echo "Installing missing packages: ${missing[*]}"
sudo_cmd=()
[ "$(id -u)" -ne 0 ] && sudo_cmd=(sudo)
export DEBIAN_FRONTEND=noninteractive
"${sudo_cmd[@]}" apt-get update -qq
"${sudo_cmd[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"
