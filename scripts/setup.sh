#!/usr/bin/env bash
# Sets up a Debian 12 machine for Lumivane 6: installs the packages it needs (only
# those missing), builds everything, and lays out the program folder build/program
# (executables and data files side by side, with the world pictures).
set -euo pipefail
cd "$(dirname "$0")/.."

PACKAGES=(
  build-essential cmake ninja-build pkg-config
  qt6-base-dev libgl-dev
  libjpeg62-turbo-dev libpng-dev
  libgdal-dev gdal-bin
  libcurl4-openssl-dev
  libasound2-dev libxcb1-dev
  libgtest-dev libgmock-dev libbenchmark-dev
  clang-14 libclang-rt-14-dev
  xvfb x11-apps imagemagick xdg-utils xdotool
  fonts-liberation
  tzdata
)

missing=()
for p in "${PACKAGES[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
  SUDO=""
  if [ "$(id -u)" -ne 0 ]; then SUDO=sudo; fi
  echo "Installing: ${missing[*]}"
  $SUDO apt-get update -qq
  DEBIAN_FRONTEND=noninteractive $SUDO apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi

cmake -S . -B build -G Ninja
cmake --build build -j "$(nproc)"

# The large world pictures are built from Debian packages into the program folder
# (once; later runs find them up to date).
bash tools/build-pictures.sh large build/program
