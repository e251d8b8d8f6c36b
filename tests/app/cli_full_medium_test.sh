#!/usr/bin/env bash
# veltrona-cli on a full and on a read-only medium, and with a reader that goes away: the exit
# code tells the truth about the database, every failure names its path and the system's
# reason in German, and the commands that only read still rescue the data.
# The media are small file systems mounted for the test (root); where that is not allowed,
# /dev/full stands in for the full log and the other cases are skipped with a note.
set -u
cli=$(realpath "$1")
mkdb=$(realpath "$2")
data=$(realpath "$3")
folder=$(mktemp -d)
mounts=()
cleanup() {
  for mount in "${mounts[@]}"; do umount "$mount" 2>/dev/null; done
  rm -rf "$folder"
}
trap cleanup EXIT
export TMPDIR="$folder/tmp"
mkdir -p "$TMPDIR" "$folder/db"
failures=0
passed=0
# The status comes first: expanded before any "$(...)" in the name can change $?.
expect() { # status of the condition just evaluated, name
  if [ "$1" -eq 0 ]; then passed=$((passed + 1)); else failures=$((failures + 1)); echo "FAIL: $2"; fi
}
# A tmpfs of the size given (kB) at the folder; false where mounting is not allowed.
mount_small() {
  mkdir -p "$1"
  mount -t tmpfs -o "size=$2k,mode=0755" tmpfs "$1" 2>/dev/null || return 1
  mounts+=("$1")
}
# Fills the file system of the folder up to the last block.
fill_up() {
  dd if=/dev/zero of="$1/fill" bs=4k >/dev/null 2>&1
  sync
}
projects() { "$cli" --db "$1" list 2>/dev/null | grep -c '^[0-9]'; }
english() { grep -E "DAO|error|Error|SOURCE|DESCR" "$1"; }

"$mkdb" --demo "$folder/db/Veltrona.mdb" || { echo "FAIL: mkdb"; exit 1; }
"$cli" --db "$folder/db" export-archive 0 "$folder/demo.edx" >/dev/null 2>&1
expect $? "export of the demo project"
before=$(projects "$folder/db")

can_mount=0
mount_small "$folder/probe" 64 && can_mount=1

# --- an import whose report cannot be written is still an import that was saved -------------
if [ "$can_mount" -eq 1 ]; then
  mount_small "$folder/log" 64
  fill_up "$folder/log"
  log="$folder/log/import.log"
  echo "full log: a tmpfs filled up"
else
  log=/dev/full
  echo "SKIP: no tmpfs can be mounted here; /dev/full stands in for the full log"
fi
# Levelling rows at 1 + 150, where the device file's sheets leave room in the work's new range.
sed 's/1200000/1150000/' "$data/d66/three_positions.d66" > "$folder/free.d66"
for command in "import-archive $folder/demo.edx --on-conflict rename:Protokoll" \
               "import-mit $data/mit/two_places.mit --work 0" "import-d66 $folder/free.d66 --work 0"; do
  # shellcheck disable=SC2086
  "$cli" --db "$folder/db" $command >"$log" 2>"$folder/err"
  code=$?
  [ "$code" -eq 0 ]; expect $? "$command with a full log: exit code 0 as it was saved, not $code"
  grep -qF "Die Daten sind importiert und gespeichert; die Meldung konnte nicht ausgegeben werden." "$folder/err"
  expect $? "$command with a full log says the data are saved: $(cat "$folder/err")"
  ! grep -q "Standardausgabe kann nicht" "$folder/err"; expect $? "$command: no failure claimed"
  [ ! -e "$folder/db/temp.mdb" ]; expect $? "$command: no working copy left"
done
[ "$(projects "$folder/db")" -eq $((before + 1)) ]; expect $? "the archive was imported once"
"$cli" --db "$folder/db" list >"$log" 2>/dev/null
[ $? -eq 1 ]; expect $? "list to a full log still fails: its output is all it does"


# --- a reader that goes away -----------------------------------------------------------
# "true" has ended before the command writes: every write meets a closed pipe.
"$cli" --db "$folder/db" evaluate --work 0 --json - 2>"$folder/err" | true
code=${PIPESTATUS[0]}
[ "$code" -eq 1 ]; expect $? "evaluate --json - into a closed pipe: exit code 1, not $code"
grep -q "Die Standardausgabe kann nicht geschrieben werden: der Empfänger hat die Verbindung geschlossen" \
  "$folder/err"; expect $? "the closed pipe is named: $(cat "$folder/err")"
[ ! -e "$folder/db/temp.mdb" ]; expect $? "no working copy left after the closed pipe"
"$cli" --db "$folder/db" evaluate --work 0 --json - 2>"$folder/err" | head -c 10 >/dev/null
code=${PIPESTATUS[0]}
[ "$code" -eq 0 ] || [ "$code" -eq 1 ]; expect $? "evaluate | head -c 10: no death by a signal (exit $code)"
[ ! -e "$folder/db/temp.mdb" ]; expect $? "no working copy left after head"
"$cli" --db "$folder/db" export-archive 0 - 2>"$folder/err" | true
code=${PIPESTATUS[0]}
[ "$code" -eq 1 ] && grep -q "Empfänger" "$folder/err"; expect $? "export-archive - into a closed pipe: exit $code"

# --- a leftover of a killed write goes with the next write of the same target --------------
printf 'halb\n' > "$folder/out.edx.neu.AbC123"
printf 'fremd\n' > "$folder/out.edx.neu.AbC12"
"$cli" --db "$folder/db" export-archive 0 "$folder/out.edx" >/dev/null 2>&1
[ $? -eq 0 ] && [ ! -e "$folder/out.edx.neu.AbC123" ] && [ -e "$folder/out.edx.neu.AbC12" ]
expect $? "the next export removes the leftover of its own pattern only: $(ls "$folder" | grep neu)"
if command -v flock >/dev/null 2>&1; then
  printf 'läuft\n' > "$folder/out.edx.neu.Held12"
  flock "$folder/out.edx.neu.Held12" sleep 30 &
  holder=$!
  sleep 0.3
  "$cli" --db "$folder/db" export-archive 0 "$folder/out.edx" --force >/dev/null 2>&1
  [ -e "$folder/out.edx.neu.Held12" ]; expect $? "a temporary file a running process holds stays"
  kill "$holder" 2>/dev/null
  wait "$holder" 2>/dev/null
fi

if [ "$can_mount" -eq 0 ]; then
  echo "SKIP: full and read-only media need a tmpfs mount"
  echo "$passed passed, $failures failed"
  [ "$failures" -eq 0 ]
  exit
fi

# --- outputs on a full medium: the path and the reason, nothing half written ----------------
mount_small "$folder/full" 64
fill_up "$folder/full"
full="$folder/full"
for command in "print --pdf $full/x.pdf --evaluation --work 0" "export-archive 0 $full/x.edx" \
               "evaluate --work 0 --json $full/x.json" "evaluate --work 0 --csv $full/x.csv" \
               "evaluate-archive $folder/demo.edx --json $full/x.json"; do
  # shellcheck disable=SC2086
  "$cli" --db "$folder/db" $command >/dev/null 2>"$folder/err"
  code=$?
  target=$(echo "$command" | grep -o "$full/x\.[a-z]*")
  [ "$code" -eq 1 ]; expect $? "$command on a full medium: exit code 1, not $code"
  grep -qF "$target kann nicht geschrieben werden: kein Speicherplatz mehr frei." "$folder/err"
  expect $? "$command names the path and the reason: $(cat "$folder/err")"
  [ -z "$(ls "$full" | grep -v '^fill$')" ]; expect $? "$command leaves nothing on the full medium"
  [ ! -e "$folder/db/temp.mdb" ]; expect $? "$command: no working copy left"
done
TMPDIR="$full" "$cli" evaluate-archive "$folder/demo.edx" --json "$folder/x.json" >/dev/null 2>"$folder/err"
[ $? -eq 1 ] && grep -qF "$full" "$folder/err" && grep -q "kein Speicherplatz mehr frei" "$folder/err"
expect $? "evaluate-archive with a full temporary folder names it and the reason: $(cat "$folder/err")"
! english "$folder/err"; expect $? "no engine text in English: $(cat "$folder/err")"
[ ! -e "$folder/x.json" ]; expect $? "no output begun"

# --- a database whose medium runs full while importing -------------------------------------
size_kb=$(( ($(stat -c %s "$folder/db/Veltrona.mdb") + 1023) / 1024 ))
mount_small "$folder/tight" $((size_kb * 2 + 256))
cp "$folder/db/Veltrona.mdb" "$folder/tight/"
fill_up "$folder/tight"
# Room for the working copy and a few pages more: the import itself runs out of space.
truncate -s "-$(( (size_kb + 8) * 1024 ))" "$folder/tight/fill"
"$cli" --db "$folder/tight" import-archive "$folder/demo.edx" --on-conflict rename:Voll \
  >"$folder/out" 2>"$folder/err"
code=$?
[ "$code" -eq 1 ]; expect $? "an import on a medium running full: exit code 1, not $code"
grep -qF "$folder/tight/" "$folder/err" && grep -q "kein Speicherplatz mehr frei" "$folder/err"
expect $? "the failed import names the file and the reason: $(cat "$folder/err")"
! english "$folder/err"; expect $? "no engine text in English: $(cat "$folder/err")"
[ ! -s "$folder/out" ]; expect $? "nothing reported as imported: $(cat "$folder/out")"
cmp -s "$folder/tight/Veltrona.mdb" "$folder/db/Veltrona.mdb"; expect $? "the master is unchanged"
[ ! -e "$folder/tight/temp.mdb" ]; expect $? "no working copy left on the full medium"

# --- rescue from a read-only or a full medium ---------------------------------------------
"$cli" --db "$folder/db" export-archive 0 "$folder/now.edx" >/dev/null 2>&1
mount_small "$folder/ro" 4096
cp "$folder/db/Veltrona.mdb" "$folder/ro/"
mount -o remount,ro "$folder/ro"
mount_small "$folder/nospace" 4096
cp "$folder/db/Veltrona.mdb" "$folder/nospace/"
fill_up "$folder/nospace"
for medium in ro nospace; do
  db="$folder/$medium"
  reason=$([ "$medium" = ro ] && echo "der Datenträger ist schreibgeschützt" || echo "kein Speicherplatz mehr frei")
  rm -f "$folder"/rescue.*
  for command in "info" "list" "export-archive 0 $folder/rescue.edx" "evaluate --work 0 --csv $folder/rescue.csv" \
                 "print --pdf $folder/rescue.pdf --work-sheet --work 0"; do
    # shellcheck disable=SC2086
    "$cli" --db "$db" $command >"$folder/out" 2>"$folder/err"
    code=$?
    [ "$code" -eq 0 ]; expect $? "$command on a $medium medium works: exit $code: $(cat "$folder/err")"
    grep -qF "Die Arbeitskopie $db/temp.mdb kann nicht angelegt werden: $reason." "$folder/err" &&
      grep -qF "Die Datenbank $db/Veltrona.mdb wird nur zum Lesen geöffnet." "$folder/err"
    expect $? "$command on a $medium medium says so: $(cat "$folder/err")"
  done
  cmp -s "$folder/rescue.edx" "$folder/now.edx"; expect $? "the archive rescued from the $medium medium is whole"
  [ -s "$folder/rescue.csv" ] && [ -s "$folder/rescue.pdf" ]; expect $? "table and PDF rescued from the $medium medium"
  "$cli" --db "$db" import-archive "$folder/demo.edx" --on-conflict rename:Nein >/dev/null 2>"$folder/err"
  [ $? -eq 1 ] && grep -q "kann nicht angelegt werden: $reason" "$folder/err" && ! grep -q "nur zum Lesen" "$folder/err"
  expect $? "a command that writes still refuses on the $medium medium: $(cat "$folder/err")"
  [ -z "$(ls "$db" | grep -v '^fill$' | grep -v '^Veltrona\.mdb$')" ]; expect $? "nothing left on the $medium medium"
done
cmp -s "$folder/nospace/Veltrona.mdb" "$folder/db/Veltrona.mdb"; expect $? "the master on the full medium is untouched"

echo "$passed passed, $failures failed"
[ "$failures" -eq 0 ]
