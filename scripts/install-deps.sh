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
  fonts-liberation2 poppler-utils xvfb xauth locales \
  dpkg-dev desktop-file-utils shared-mime-info \
  clang libclang-rt-14-dev >/dev/null
# A German locale: the number texts must not change when the process runs with one that writes
# decimal commas, and a test can only show that where such a locale exists.
if ! grep -q '^de_DE.UTF-8 UTF-8' /etc/locale.gen; then
  echo 'de_DE.UTF-8 UTF-8' | $SUDO tee -a /etc/locale.gen >/dev/null
fi
$SUDO locale-gen >/dev/null
