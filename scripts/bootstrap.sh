#!/usr/bin/env bash
# Installs every Debian package the project needs. Idempotent and quiet:
# apt-get runs only when a package is missing.
set -euo pipefail

PACKAGES=(
  g++ cmake ninja-build ccache pkg-config
  clang-14 libclang-rt-14-dev
  libgtest-dev libgmock-dev libbenchmark-dev
  libsqlite3-dev
  libcairo2-dev libpango1.0-dev fontconfig fonts-noto-cjk
  libminizip-dev zlib1g-dev
  zip unzip
  libcurl4-openssl-dev libcpp-httplib-dev curl libssl-dev
  libxlsxwriter-dev
  libxml2-dev
  libgtk-3-dev libx11-dev libxtst-dev xvfb xauth x11-utils xdotool openbox metacity imagemagick
  libwebkit2gtk-4.1-dev
)

missing=()
for p in "${PACKAGES[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done

if ((${#missing[@]})); then
  echo "bootstrap: installing ${missing[*]}"
  SUDO=""
  [[ $(id -u) -ne 0 ]] && SUDO="sudo"
  export DEBIAN_FRONTEND=noninteractive
  $SUDO apt-get update -qq
  $SUDO apt-get install -y -qq --no-install-recommends "${missing[@]}" >/dev/null
fi
