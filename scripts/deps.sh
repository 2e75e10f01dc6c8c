#!/usr/bin/env bash
# Installs the Debian packages Tessarin needs to build, test and run; only what is missing.
set -euo pipefail
packages=(
    build-essential cmake ninja-build ccache pkg-config git
    clang libclang-rt-14-dev
    qt6-base-dev qt6-base-dev-tools qt6-translations-l10n libqscintilla2-qt6-dev libgl-dev
    libgtest-dev libgmock-dev libbenchmark-dev nlohmann-json3-dev
    libpcre2-dev libzip-dev libmigemo-dev cmigemo-common libuchardet-dev
    fonts-noto-cjk manpages-ja
    xvfb xauth x11-apps imagemagick poppler-utils
)
missing=()
for p in "${packages[@]}"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if ((${#missing[@]})); then
    echo "Installing: ${missing[*]}"
    sudo_cmd=()
    [ "$(id -u)" -eq 0 ] || sudo_cmd=(sudo)
    "${sudo_cmd[@]}" apt-get update -qq
    DEBIAN_FRONTEND=noninteractive "${sudo_cmd[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi
