#!/usr/bin/env bash
# Installs on Debian what Brevio's build needs, and any further packages named on the command line.
set -euo pipefail

packages=(
  build-essential cmake ninja-build pkg-config
  qt6-base-dev libgl-dev qt6-translations-l10n
  libsqlcipher-dev libssl-dev libicu-dev libzint-dev libbenchmark-dev
  libzxing-dev poppler-utils libqpdf-dev qpdf mupdf-tools
  fonts-dejavu-core fonts-noto-core fonts-noto-cjk
  xvfb openbox x11-utils xdotool wmctrl libxcb1-dev
  "$@"
)

sudo_cmd=()
if [ "$(id -u)" -ne 0 ]; then
  sudo_cmd=(sudo)
fi

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if [ "${#missing[@]}" -gt 0 ]; then
  "${sudo_cmd[@]}" apt-get update
  DEBIAN_FRONTEND=noninteractive "${sudo_cmd[@]}" apt-get install -y "${missing[@]}"
fi
