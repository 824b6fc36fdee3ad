#!/usr/bin/env bash
# Installs what building, running and testing need, on Debian 12. Quiet and idempotent:
# apt runs only when a package is missing.
set -euo pipefail

packages=(
  build-essential cmake ninja-build
  qt6-base-dev qt6-base-dev-tools qt6-qpa-plugins libgl-dev
  fonts-liberation fontconfig
  # cpack's Debian generator sorts the files it packages with `file` and dpkg-shlibdeps.
  file dpkg-dev
)
if [ "${1:-}" = "--test" ]; then
  packages+=(libgtest-dev libbenchmark-dev desktop-file-utils xvfb xauth xdotool x11-utils imagemagick openbox clang libclang-rt-14-dev)
fi

missing=()
for p in "${packages[@]}"; do
  if [ "$(dpkg-query -W -f='${Status}' "$p" 2>/dev/null)" != "install ok installed" ]; then
    missing+=("$p")
  fi
done

if [ ${#missing[@]} -gt 0 ]; then
  sudo=""
  if [ "$(id -u)" -ne 0 ]; then
    sudo="sudo"
  fi
  echo "Installing: ${missing[*]}"
  export DEBIAN_FRONTEND=noninteractive
  $sudo apt-get update -qq >/dev/null
  $sudo apt-get install -y -qq --no-install-recommends "${missing[@]}" >/dev/null
fi
