#!/usr/bin/env bash
# A picture is made while the program runs on another database: the picture run renders its
# picture and ends, instead of asking the running program to take over (whose "already
# running" message nobody can answer in a run without a screen).
set -euo pipefail
veltrona=$1
delivered=$2
work=$(mktemp -d)
first=
cleanup() {
  local status=$?
  if [ -n "$first" ]; then
    kill "$first" 2>/dev/null || true
    wait "$first" 2>/dev/null || true
  fi
  rm -rf "$work"
  exit "$status"
}
trap cleanup EXIT
export XDG_RUNTIME_DIR=$work/run HOME=$work/home XDG_CONFIG_HOME=$work/home/.config QT_QPA_PLATFORM=offscreen
mkdir -p "$XDG_RUNTIME_DIR" "$HOME"
chmod 700 "$XDG_RUNTIME_DIR"
cp -r "$delivered" "$work/running"
cp -r "$delivered" "$work/pictured"

"$veltrona" --db "$work/running" 2>/dev/null &
first=$!
for _ in $(seq 100); do
  ls "$XDG_RUNTIME_DIR"/*.socket >/dev/null 2>&1 && break
  sleep 0.1
done
ls "$XDG_RUNTIME_DIR"/*.socket >/dev/null || { echo "the first program did not start"; exit 1; }

timeout 60 "$veltrona" --db "$work/pictured" --open auswahl --screenshot "$work/auswahl.png" 2>/dev/null
test -s "$work/auswahl.png" || { echo "no picture"; exit 1; }
kill -0 "$first" || { echo "the running program ended"; exit 1; }
echo "picture made beside the running program"
