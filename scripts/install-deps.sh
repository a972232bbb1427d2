#!/usr/bin/env bash
# Installs the Debian packages the build needs, and those named as
# arguments, when some are missing.
set -euo pipefail
packages=(
  cmake ninja-build g++ pkg-config ccache mold clang-format
  libgtest-dev libgmock-dev libbenchmark-dev
  libsdl2-dev libpixman-1-dev libpng-dev libjpeg-dev libvorbis-dev libogg-dev
  libssl-dev python3 time
  libcurl4-openssl-dev libxml2-dev
)
# Callers may name more packages (the clang fuzz build does).
packages+=("$@")
missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
  echo "installing: ${missing[*]}"
  sudo_cmd=()
  [ "$(id -u)" -ne 0 ] && sudo_cmd=(sudo)
  "${sudo_cmd[@]}" apt-get update -qq
  DEBIAN_FRONTEND=noninteractive "${sudo_cmd[@]}" apt-get install -y -qq "${missing[@]}"
fi
