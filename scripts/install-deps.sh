#!/usr/bin/env bash
# Installs the Debian packages that building and testing Veltrona needs.
set -euo pipefail
SUDO=""
if [ "$(id -u)" -ne 0 ]; then SUDO="sudo"; fi
export DEBIAN_FRONTEND=noninteractive
$SUDO apt-get update -qq
$SUDO apt-get install -y -qq --no-install-recommends \
  build-essential cmake ninja-build pkg-config \
  qt6-base-dev libgl-dev libxkbcommon-dev qt6-translations-l10n \
  libsqlcipher-dev nlohmann-json3-dev \
  libgtest-dev googletest libgmock-dev \
  fonts-liberation2 poppler-utils xvfb xauth \
  dpkg-dev desktop-file-utils shared-mime-info \
  clang libclang-rt-14-dev >/dev/null
