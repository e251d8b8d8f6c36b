#!/usr/bin/env bash
# A picture run never waits for a user. Beside a program running on another database it
# renders its picture and ends, instead of asking the running program to take over (whose
# "already running" message nobody can answer in a run without a screen).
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

# A message on the way to the picture is written out instead of waiting for a click: the
# demo's road work has no station left for a new sheet.
timeout 60 "$veltrona" --db "$work/pictured" --open sheet:new:0 --screenshot "$work/new.png" 2>"$work/err" ||
  [ $? -ne 124 ] || { echo "the picture run waited for a click"; exit 1; }
grep -q "Stationsnummern" "$work/err" || { echo "the message was not written: $(cat "$work/err")"; exit 1; }
echo "message written instead of shown"
