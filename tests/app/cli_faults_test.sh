#!/usr/bin/env bash
# veltrona-cli given paths that are no input, outputs that must survive a refused input, and
# commands killed in the middle of writing: no crash, a German message, exit code 1, and no
# file of the user's destroyed or left behind.
set -u
cli=$(realpath "$1")
mkdb=$(realpath "$2")
folder=$(mktemp -d)
trap 'chmod -R u+rwX "$folder"; rm -rf "$folder"' EXIT
export TMPDIR="$folder/tmp"
mkdir -p "$TMPDIR" "$folder/db" "$folder/dir"
failures=0
passed=0
# A message that runs a command ($(cat ...)) sets $? itself before check sees it: such a
# check takes the status first (ok=$?).
check() { # name, condition already evaluated as $?
  if [ "$2" -eq 0 ]; then passed=$((passed + 1)); else failures=$((failures + 1)); echo "FAIL: $1"; fi
}

"$mkdb" --demo "$folder/db/Veltrona.mdb" || { echo "FAIL: mkdb"; exit 1; }
cp "$folder/db/Veltrona.mdb" "$folder/master.copy"
"$cli" --db "$folder/db" export-archive 0 "$folder/demo.edx" >/dev/null 2>&1
check "export of the demo project" $?

# --- paths that are no input file ------------------------------------------------------
printf 'x\n' > "$folder/locked.edx"
chmod 000 "$folder/locked.edx"
paths=("$folder/dir" /dev/zero "$folder/missing.edx")
texts=("ist ein Verzeichnis" "keine gewöhnliche Datei" "nicht vorhanden")
# root reads every file: the unreadable case only means something for other users
if [ "$(id -u)" != 0 ]; then
  paths+=("$folder/locked.edx")
  texts+=("keine Leseberechtigung")
fi
for i in "${!paths[@]}"; do
  path="${paths[$i]}"
  for command in "import-archive $path" "import-mit $path --work 0" "import-d66 $path --work 0" \
                 "evaluate-archive $path --json $folder/out.json"; do
    # shellcheck disable=SC2086
    "$cli" --db "$folder/db" $command >/dev/null 2>"$folder/err"
    code=$?
    [ "$code" -eq 1 ]; check "$command: exit code 1, not $code" $?
    grep -qF -- "$path" "$folder/err" && grep -qF -- "${texts[$i]}" "$folder/err"
    ok=$?; check "$command: message names the path and '${texts[$i]}': $(cat "$folder/err")" $ok
    [ ! -e "$folder/db/temp.mdb" ]; check "$command: no working copy left" $?
    [ -z "$(ls -A "$TMPDIR")" ]; check "$command: no temporary folder left" $?
    [ ! -e "$folder/out.json" ]; check "$command: no output begun" $?
    cmp -s "$folder/db/Veltrona.mdb" "$folder/master.copy"; check "$command: master unchanged" $?
  done
done

# --- outputs survive a refused input ---------------------------------------------------
printf 'important\n' > "$folder/keep.json"
printf 'x\n' > "$folder/bad.edx"
"$cli" evaluate-archive "$folder/bad.edx" --json "$folder/keep.json" --force >/dev/null 2>&1
[ $? -eq 1 ] && [ "$(cat "$folder/keep.json")" = important ]
check "a refused archive leaves the output file as it was" $?
"$cli" evaluate-archive "$folder/bad.edx" --json /dev/null >/dev/null 2>&1
[ -c /dev/null ]; check "/dev/null is still a device" $?
[ "$(ls -A "$folder" | grep -c '\.neu\.')" -eq 0 ]; check "no temporary output file left" $?

"$cli" --db "$folder/db" evaluate --work 0 --csv "$folder/keep.json" >/dev/null 2>"$folder/err"
[ $? -eq 1 ] && [ "$(cat "$folder/keep.json")" = important ] && grep -q -- "--force" "$folder/err"
check "evaluate does not overwrite a file without --force" $?
"$cli" --db "$folder/db" evaluate --work 0 --csv "$folder/keep.json" --force >/dev/null 2>&1
[ $? -eq 0 ] && [ "$(cat "$folder/keep.json")" != important ]; check "evaluate --force overwrites" $?
"$cli" --db "$folder/db" export-archive 0 "$folder/nodir/x.edx" >/dev/null 2>"$folder/err"
[ $? -eq 1 ] && grep -qF "$folder/nodir" "$folder/err"; check "a missing output folder is named" $?

# --- exit codes tell the truth ----------------------------------------------------------
"$cli" --db "$folder/db" list >&- 2>/dev/null
[ $? -eq 1 ]; check "list with standard output closed fails" $?
"$cli" --db "$folder/db" evaluate --work 0 --csv - >&- 2>/dev/null
[ $? -eq 1 ]; check "evaluate --csv - with standard output closed fails" $?
cmp -s "$folder/db/Veltrona.mdb" "$folder/master.copy"; check "nothing written into the database instead" $?
if [ -w /dev/full ]; then
  "$cli" --db "$folder/db" list >/dev/full 2>/dev/null
  [ $? -eq 1 ]; check "list to a full device fails" $?
fi
env -u XDG_RUNTIME_DIR "$cli" --db "$folder/db" print --pdf "$folder/one.pdf" --work-sheet --work 0 \
  >"$folder/out" 2>"$folder/err"
[ $? -eq 0 ] && grep -q "^1 Seite geschrieben" "$folder/out"; check "one page is one Seite" $?
[ ! -s "$folder/err" ]; ok=$?; check "no Qt diagnostics: $(cat "$folder/err")" $ok
"$cli" --db "$folder/db" print --pdf "$folder/area.pdf" --evaluation --work 0 --area 99 >/dev/null 2>&1
[ $? -eq 1 ] && [ ! -e "$folder/area.pdf" ]; check "print refuses an unknown billing area like evaluate" $?
"$cli" --db "$folder/db" export-archive 0 - 2>/dev/null | cmp -s - "$folder/demo.edx"
check "export-archive to - writes the archive to standard output" $?
"$cli" --db "$folder/db" import-archive "$folder/demo.edx" --on-conflict "rename:   " >/dev/null 2>&1
[ $? -eq 2 ]; check "a blank project name is refused" $?

# every command answers --help with its options and refuses an unknown option with 2
for command in evaluate evaluate-archive export-archive import-archive import-d66 import-mit info list print upgrade; do
  "$cli" "$command" --help >"$folder/out" 2>&1
  [ $? -eq 0 ] && grep -q "^Aufruf: veltrona-cli" "$folder/out" && grep -q -- "--help" "$folder/out"
  check "$command --help" $?
  "$cli" --db "$folder/db" "$command" --gibtsnicht >/dev/null 2>"$folder/err"
  [ $? -eq 2 ] && grep -q "Unbekannte Option: --gibtsnicht" "$folder/err"; check "$command refuses an unknown option" $?
done
# a key that is no plain number is wrong usage (2) in every command, and leaves nothing behind
printf 'x\r\n' > "$folder/one.d66"
for key in "" "-1" "+0" " 0" "0x" "1.5" "2147483648" "99999999999"; do
  for command in "evaluate --work KEY --csv $folder/k.csv" "evaluate --work 0 --area KEY --csv $folder/k.csv" \
                 "export-archive KEY $folder/k.edx" "import-mit $folder/one.d66 --work KEY" \
                 "import-d66 $folder/one.d66 --work KEY" "print --pdf $folder/k.pdf --work-sheet --work KEY" \
                 "print --pdf $folder/k.pdf --evaluation --work 0 --area KEY"; do
    read -r -a words <<< "$command"
    words=("${words[@]/#KEY/$key}")
    "$cli" --db "$folder/db" "${words[@]}" >/dev/null 2>"$folder/err"
    code=$?
    [ "$code" -eq 2 ] && grep -q "Aufruf\|anzugeben" "$folder/err" && [ ! -e "$folder/db/temp.mdb" ] \
      && [ -z "$(ls "$folder" | grep '^k\.')" ]
    ok=$?; check "$command with key '$key': usage, exit code 2, not $code: $(cat "$folder/err")" $ok
    rm -f "$folder"/k.* # one failure must not fail the cases after it
  done
done
"$cli" --db "$folder/db" import-d66 "$folder/one.d66" --work 0 --codes 1,2,3,4,5,6,7,100 >/dev/null 2>"$folder/err"
[ $? -eq 2 ] && grep -q "Ebenencodes" "$folder/err"; check "a level code above 99 is refused" $?
"$cli" --db "$folder/db" import-d66 "$folder/one.d66" --work 0 --codes 1,2,3,4,5,6,7,-8 >/dev/null 2>"$folder/err"
[ $? -eq 2 ] && grep -q "Ebenencodes" "$folder/err"; check "a negative level code is refused" $?
"$cli" --db "$folder/db" info extra >/dev/null 2>&1
[ $? -eq 2 ]; check "info refuses an extra argument like list" $?
(cd "$folder" && "$mkdb" --help >/dev/null && [ ! -e "$folder/--help" ]); check "mkdb --help creates no file" $?

# --- a kill while an archive is written over an existing one ---------------------------
if command -v strace >/dev/null 2>&1; then
  printf 'altes Archiv\r\n' > "$folder/old.edx"
  for n in $(seq 1 40); do
    cp "$folder/old.edx" "$folder/target.edx"
    # in a command substitution, so that the shell's "Killed" notice goes with its error output
    code=$(strace -f -o /dev/null -e inject=write:signal=KILL:when=$n \
      "$cli" --db "$folder/db" export-archive 0 "$folder/target.edx" --force >/dev/null 2>&1; echo $?) 2>/dev/null
    rm -f "$folder/db/temp.mdb" "$folder"/target.edx.neu.*
    if [ "$code" -eq 0 ]; then
      cmp -s "$folder/target.edx" "$folder/demo.edx"; check "export finished: the new archive" $?
      break
    fi
    cmp -s "$folder/target.edx" "$folder/old.edx" || cmp -s "$folder/target.edx" "$folder/demo.edx"
    check "export killed at write $n: the archive is the old or the new one" $?
  done

  # A kill while the working copy is made leaves nothing the next command must repair.
  for n in 1 2; do
    code=$(strace -f -o /dev/null -e inject=write:signal=KILL:when=$n \
      "$cli" --db "$folder/db" list >/dev/null 2>&1; echo $?) 2>/dev/null
    [ "$code" -ne 0 ]; check "list killed at write $n" $?
    [ ! -e "$folder/db/temp.mdb" ]; check "no half working copy under its real name after write $n" $?
    "$cli" --db "$folder/db" list >/dev/null 2>"$folder/err"
    [ $? -eq 0 ] && [ ! -s "$folder/err" ]; ok=$?; check "the next command runs silently: $(cat "$folder/err")" $ok
    [ -z "$(ls "$folder/db" | grep '^temp\.mdb')" ]; check "the killed copy is tidied away" $?
  done

  # A kill while saving leaves the master as it was; its pieces go at the next start.
  for n in 1 2; do
    rm -f "$folder/db/old.mdb"
    code=$(strace -f -o /dev/null -e inject=rename:signal=KILL:when=$n \
      "$cli" --db "$folder/db" import-archive "$folder/demo.edx" --on-conflict rename:Neu$n >/dev/null 2>&1
      echo $?) 2>/dev/null
    [ "$code" -ne 0 ]; check "import killed at rename $n of its save" $?
    cmp -s "$folder/db/Veltrona.mdb" "$folder/master.copy"; check "the master is the old one after kill $n" $?
    "$cli" --db "$folder/db" --leftover discard list >/dev/null 2>"$folder/err"
    [ $? -eq 0 ]; ok=$?; check "the next command runs after kill $n: $(cat "$folder/err")" $ok
    [ -z "$(ls "$folder/db" | grep 'neu')" ]; ok=$?; check "no stray save file after kill $n: $(ls "$folder/db")" $ok
  done
else
  echo "SKIP: strace is not installed; the kills while writing are not tried"
fi

# Two commands at once: the one turned away always hears of the other user, nothing else.
for round in $(seq 1 15); do
  "$cli" --db "$folder/db" list >/dev/null 2>"$folder/err1" &
  "$cli" --db "$folder/db" list >/dev/null 2>"$folder/err2"
  code2=$?
  wait $!
  code1=$?
  for i in 1 2; do
    code=$([ $i -eq 1 ] && echo $code1 || echo $code2)
    if [ "$code" -ne 0 ]; then
      grep -q "anderer Benutzer" "$folder/err$i" && [ "$(grep -c . "$folder/err$i")" -le 6 ]
      ok=$?; check "round $round: a refused run names the other user only: $(cat "$folder/err$i")" $ok
    fi
  done
done
[ ! -e "$folder/db/temp.mdb" ]; check "no working copy after the concurrent runs" $?

# --- the password of a new database never stands on the command line ----------------------
mkdir -p "$folder/secret"
"$mkdb" "$folder/secret/Veltrona.mdb" geheim 2>/dev/null
[ $? -eq 2 ] && [ ! -e "$folder/secret/Veltrona.mdb" ]
check "mkdb refuses a password on its command line" $?
printf 'geheim\n' | "$mkdb" "$folder/secret/Veltrona.mdb" --password-stdin
check "mkdb takes the password on standard input" $?
"$cli" --db "$folder/secret" info >/dev/null 2>&1
[ $? -ne 0 ]; check "the database is not readable with the default password" $?
mkdir -p "$folder/secretbin"
cp "$cli" "$folder/secretbin/"
printf 'db-pfad: %s\ndb-passwort: geheim\n' "$folder/secret" > "$folder/secretbin/cfg.dat"
"$folder/secretbin/$(basename "$cli")" info >/dev/null 2>&1
check "the database opens with the password given on standard input" $?
"$mkdb" "$folder/secret/other.mdb" --password-stdin </dev/null 2>/dev/null
[ $? -eq 2 ] && [ ! -e "$folder/secret/other.mdb" ]
check "mkdb without a password on standard input writes nothing" $?

echo "$passed passed, $failures failed"
[ "$failures" -eq 0 ]
