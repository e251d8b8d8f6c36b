#!/usr/bin/env bash
# A new machine, one command: install, build, and start Veltrona on its default database
# (build/bin/db, which holds a small demo project).
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh
bash scripts/build.sh build
if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ]; then
  echo "Kein Bildschirm gefunden: Veltrona startet unter xvfb-run."
  exec xvfb-run -a build/bin/veltrona "$@"
fi
exec build/bin/veltrona "$@"
