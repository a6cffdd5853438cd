#!/usr/bin/env bash
# Installs the Debian packages Tarnwell needs to build, run and test (clang and
# its runtime for the fuzz targets, ccache to keep rebuilds short, clang-format and
# clang-tidy for the CI gates).
# Idempotent and quiet when everything is already there.
set -euo pipefail
packages=(g++ cmake make qt6-base-dev libqscintilla2-qt6-dev firebird-dev libfbclient2
          firebird3.0-server firebird3.0-utils xvfb xauth fonts-dejavu-core poppler-utils
          clang libclang-rt-dev ccache clang-format clang-tidy)
missing=()
for p in "${packages[@]}"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0
SUDO=""
[ "$(id -u)" -ne 0 ] && SUDO="sudo"
echo "Installing: ${missing[*]}"
$SUDO apt-get update -qq
DEBIAN_FRONTEND=noninteractive $SUDO apt-get install -y -qq --no-install-recommends "${missing[@]}" >/dev/null
