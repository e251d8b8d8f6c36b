#!/usr/bin/env bash
# veltrona-cli list and the calibration of the sheets: a device file names no calibration, so
# the sheets it brings claim none and the list says so; the demo's sheets keep their dates.
set -u
cli="$1"
mkdb="$2"
mit="$3"
folder=$(mktemp -d)
trap 'rm -rf "$folder"' EXIT
fail() { echo "FAIL: $*"; exit 1; }

"$mkdb" --demo "$folder/Veltrona.mdb" || fail "mkdb"
"$cli" --db "$folder" list >"$folder/before" 2>&1 || fail "list: $(cat "$folder/before")"
grep -q "Kein Kalibrierdatum angegeben." "$folder/before" && fail "the demo's sheets have their dates"
sheets_before=$(grep -c "Aufmaßblatt Nr." "$folder/before")

"$cli" --db "$folder" import-mit "$mit" --work 0 >"$folder/import" 2>&1 || fail "import-mit: $(cat "$folder/import")"
"$cli" --db "$folder" list >"$folder/after" 2>&1 || fail "list after the import"
added=$(( $(grep -c "Aufmaßblatt Nr." "$folder/after") - sheets_before ))
[ "$added" -gt 0 ] || fail "the import added no sheet"
[ "$(grep -c "  ! Kein Kalibrierdatum angegeben.$" "$folder/after")" -eq "$added" ] ||
  fail "every imported sheet, and only those, has no calibration date: $(cat "$folder/after")"
echo "ok"
