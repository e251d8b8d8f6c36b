#!/usr/bin/env bash
# veltrona-cli given input files that are not what they seem: archives cut off between two
# sections or saved again as UTF-8, device and levelling files that are damaged, in UTF-16 or
# outside the construction work. Nothing passes for a success that is none, and every refusal
# says why and leaves the database as it was.
set -u
cli=$(realpath "$1")
mkdb=$(realpath "$2")
data=$(realpath "$3")
folder=$(mktemp -d)
trap 'rm -rf "$folder"' EXIT
export TMPDIR="$folder/tmp"
mkdir -p "$TMPDIR" "$folder/db"
failures=0
passed=0
# name, condition already evaluated as $?, and a file to show on failure. The status is the
# second word and no word before it runs a command: a command substitution there would set $?.
check() {
  if [ "$2" -eq 0 ]; then
    passed=$((passed + 1))
  else
    failures=$((failures + 1))
    echo "FAIL: $1"
    [ -n "${3:-}" ] && sed 's/^/  | /' "$3"
  fi
}
sheets() { "$cli" --db "$folder/db" list | grep -c "Aufmaßblatt Nr."; }
unchanged() { cmp -s "$folder/db/Veltrona.mdb" "$folder/master.copy"; }

"$mkdb" --demo "$folder/db/Veltrona.mdb" || { echo "FAIL: mkdb"; exit 1; }
"$cli" --db "$folder/db" export-archive 0 "$folder/demo.edx" >/dev/null
check "export of the demo project" $?
cp "$folder/db/Veltrona.mdb" "$folder/master.copy"
"$cli" evaluate-archive "$folder/demo.edx" --json "$folder/demo.json" >/dev/null 2>&1
check "evaluation of the whole archive" $?

# --- archives cut off between two sections ---------------------------------------------
# The file up to (and including) the first line that begins with $2, then the text $3.
cut_after() { sed -n "1,/^$(printf '%s' "$2" | sed 's/[][*]/\\&/g')/p" "$folder/demo.edx" > "$1"; printf '%s' "${3:-}" >> "$1"; }
cut_after "$folder/cut1.edx" "[**END AUFMASSBLAETTER**]"
cut_after "$folder/cut2.edx" "[**END BAULEISTUNGEN**]" "[**BEGIN OBJ"
cut_after "$folder/cut3.edx" "[**END BAUMASSNAHME**]"
missing=('"MESSUNGEN"' '"OBJEKTE", "ABRBEREICHE", "MESSPUNKTE", "AUFMASSBLAETTER" und "MESSUNGEN"'
         '"BAULEISTUNGEN", "OBJEKTE"')
for i in 1 2 3; do
  file="$folder/cut$i.edx"
  "$cli" --db "$folder/db" import-archive "$file" --on-conflict rename:Rest >"$folder/out" 2>"$folder/err"
  code=$?
  [ "$code" -eq 1 ]; check "cut $i: import-archive refuses with exit code 1, not $code" $?
  grep -qF "ist unvollständig" "$folder/err" && grep -qF -- "${missing[$((i - 1))]}" "$folder/err" \
    && grep -qF -- "--accept-incomplete" "$folder/err"
  check "cut $i: the message names what is missing" $? "$folder/err"
  ! grep -q "importiert" "$folder/out"; check "cut $i: no success reported" $?
  unchanged; check "cut $i: the database is unchanged" $?
  "$cli" evaluate-archive "$file" --json "$folder/cut.json" >/dev/null 2>"$folder/err"
  code=$?
  [ "$code" -eq 1 ] && [ ! -e "$folder/cut.json" ]
  check "cut $i: evaluate-archive refuses with exit code 1 ($code) and writes nothing" $?
  grep -qF -- "${missing[$((i - 1))]}" "$folder/err"; check "cut $i: evaluate-archive says why" $?
  "$cli" --db "$folder/db" import-archive "$file" --on-conflict rename:Rest$i --accept-incomplete \
    >"$folder/out" 2>"$folder/err"
  [ $? -eq 0 ] && grep -q "Baumaßnahme importiert" "$folder/out"
  check "cut $i: --accept-incomplete imports what was read" $?
  cp "$folder/master.copy" "$folder/db/Veltrona.mdb"
done

# --- archives saved again as UTF-8 --------------------------------------------------------
iconv -f WINDOWS-1252 -t UTF-8 "$folder/demo.edx" > "$folder/utf8.edx"
{ printf '\xEF\xBB\xBF'; cat "$folder/utf8.edx"; } > "$folder/bom.edx"
cmp -s "$folder/demo.edx" "$folder/utf8.edx"
[ $? -ne 0 ]; check "the demo archive has letters beyond ASCII" $?
for name in utf8 bom; do
  "$cli" --db "$folder/db" import-archive "$folder/$name.edx" --on-conflict replace >/dev/null 2>"$folder/err"
  [ $? -eq 0 ] && grep -q "ist UTF-8-kodiert.*als UTF-8 gelesen" "$folder/err"
  check "$name: imported and said to be read as UTF-8" $? "$folder/err"
  "$cli" --db "$folder/db" export-archive 0 "$folder/again.edx" --force >/dev/null
  cmp -s "$folder/again.edx" "$folder/demo.edx"
  check "$name: exported again, the program's own Windows-1252 file byte for byte" $?
  "$cli" evaluate-archive "$folder/$name.edx" --json "$folder/$name.json" >/dev/null 2>"$folder/err"
  [ $? -eq 0 ] && cmp -s "$folder/$name.json" "$folder/demo.json" && grep -q "UTF-8" "$folder/err"
  check "$name: evaluated like the original, and said so" $?
  cp "$folder/master.copy" "$folder/db/Veltrona.mdb"
done

# --- damaged device files -----------------------------------------------------------------
before=$(sheets)
{ cat "$data/mit/two_places.mit"; printf 'Hallo Welt\r\n8;12.05.2024;10:22;Nord:1 km'; } > "$folder/junk.mit"
"$cli" --db "$folder/db" import-mit "$folder/junk.mit" --work 0 >"$folder/out" 2>"$folder/err"
[ $? -eq 0 ]; check "a device file with damaged lines imports its readings" $?
grep -qF "2 Zeilen ohne Messwert übersprungen: Zeile 10 'Hallo Welt', Zeile 11 '8;12.05.2024;10:22;Nord:1 km'" \
  "$folder/err"; check "the damaged lines are counted and named" $? "$folder/err"
[ "$(sheets)" -eq $((before + 2)) ] && ! grep -q "Ort )" "$folder/out"
check "one sheet per place with rows, none for the damaged lines" $? "$folder/out"
cp "$folder/master.copy" "$folder/db/Veltrona.mdb"

iconv -f WINDOWS-1252 -t UTF-16 "$data/mit/two_places.mit" > "$folder/utf16.mit"
printf '1;d;t;Nord:0 km100 m;45;;D;L;\r\n2;d;t;Nord:0 km1\0' > "$folder/nul.mit"
texts=("ist UTF-16-kodiert" "enthält Nullbytes")
files=("$folder/utf16.mit" "$folder/nul.mit")
for i in 0 1; do
  "$cli" --db "$folder/db" import-mit "${files[$i]}" --work 0 >"$folder/out" 2>"$folder/err"
  [ $? -eq 1 ] && grep -qF "${texts[$i]}" "$folder/err" && [ ! -s "$folder/out" ]
  check "${files[$i]}: refused, naming why" $? "$folder/err"
  unchanged; check "${files[$i]}: the database is unchanged" $?
done

# --- levelling files ------------------------------------------------------------------------
"$cli" --db "$folder/db" import-d66 "$data/d66/layers.d66" --work 0 >"$folder/out" 2>"$folder/err"
[ $? -eq 1 ]; check "a levelling file outside the work is refused" $?
grep -qF "(1 + 100 - 1 + 150) liegen außerhalb des Stationsbereichs der Bauleistung (0 + 000 - 0 + 500)" \
  "$folder/err"; check "the message names both ranges" $? "$folder/err"
unchanged; check "no sheet stored for a levelling file outside the work" $?
iconv -f WINDOWS-1252 -t UTF-16LE "$data/d66/layers.d66" > "$folder/utf16.d66"
"$cli" --db "$folder/db" import-d66 "$folder/utf16.d66" --work 0 >/dev/null 2>"$folder/err"
[ $? -eq 1 ] && grep -qF "enthält Nullbytes" "$folder/err"
check "a levelling file in UTF-16 is refused" $? "$folder/err"
unchanged; check "the database is unchanged after the UTF-16 levelling file" $?

echo "$passed passed, $failures failed"
[ "$failures" -eq 0 ]
