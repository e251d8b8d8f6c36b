#!/usr/bin/env bash
# veltrona-cli and a working copy left by a crashed run: refused without a choice, saved or
# dropped only when told so.
set -u
cli="$1"
mkdb="$2"
folder=$(mktemp -d)
trap 'rm -rf "$folder"' EXIT
fail() { echo "FAIL: $*"; exit 1; }

"$mkdb" --demo "$folder/Veltrona.mdb" || fail "mkdb"
"$cli" --db "$folder" list >/dev/null 2>&1 || fail "list on a clean folder"
[ ! -e "$folder/temp.mdb" ] || fail "the working copy of a finished command is removed"

# A leftover equal to the master holds no changes: the killed command changed nothing.
cp "$folder/Veltrona.mdb" "$folder/temp.mdb"
"$cli" --db "$folder" list >/dev/null 2>"$folder/err" || fail "an unchanged leftover is reused"
[ ! -s "$folder/err" ] || fail "an unchanged leftover is not announced: $(cat "$folder/err")"
[ ! -e "$folder/temp.mdb" ] || fail "the reused leftover is removed at the end"

# A leftover with changes: a copy of the database after an import.
changed=$(mktemp -d)
"$cli" --db "$folder" export-archive 0 "$changed/demo.edx" >/dev/null 2>&1 || fail "export"
cp "$folder/Veltrona.mdb" "$changed/Veltrona.mdb"
"$cli" --db "$changed" import-archive "$changed/demo.edx" --on-conflict rename:Kopie >/dev/null 2>&1 || fail "import"
cp "$changed/Veltrona.mdb" "$folder/leftover.copy"
rm -rf "$changed"

cp "$folder/leftover.copy" "$folder/temp.mdb"
"$cli" --db "$folder" list >/dev/null 2>"$folder/err" && fail "a leftover working copy must stop the command"
grep -q -- "--leftover save" "$folder/err" || fail "the message names the choices"
[ -e "$folder/temp.mdb" ] || fail "the leftover is kept"
[ ! -e "$folder/old.mdb" ] || fail "nothing was saved"

"$cli" --db "$folder" --leftover save list >/dev/null 2>&1 || fail "--leftover save"
[ -e "$folder/old.mdb" ] || fail "saving the leftover keeps the previous master"
[ ! -e "$folder/temp.mdb" ] || fail "the saved leftover is removed"

cp "$folder/leftover.copy" "$folder/temp.mdb"
rm -f "$folder/old.mdb"
"$cli" --db "$folder" --leftover discard list >/dev/null 2>&1 || fail "--leftover discard"
[ ! -e "$folder/old.mdb" ] || fail "discarding saves nothing"
[ ! -e "$folder/temp.mdb" ] || fail "the discarded leftover is gone"

# A leftover that cannot be opened (a copy cut off by a kill in an older version): refused
# without a choice, dropped with --leftover discard after saying so.
head -c 3000 "$folder/Veltrona.mdb" > "$folder/temp.mdb"
"$cli" --db "$folder" list >/dev/null 2>&1 && fail "a broken leftover is not dropped without a choice"
[ -e "$folder/temp.mdb" ] || fail "the broken leftover is kept without a choice"
"$cli" --db "$folder" --leftover discard list >/dev/null 2>"$folder/err" || fail "--leftover discard of a broken leftover"
grep -q "wird verworfen" "$folder/err" || fail "discarding a broken leftover is said"
[ ! -e "$folder/temp.mdb" ] || fail "the broken leftover is gone"
echo "1 passed, 0 failed"
