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

cp "$folder/Veltrona.mdb" "$folder/temp.mdb"
"$cli" --db "$folder" list >/dev/null 2>"$folder/err" && fail "a leftover working copy must stop the command"
grep -q -- "--leftover save" "$folder/err" || fail "the message names the choices"
[ -e "$folder/temp.mdb" ] || fail "the leftover is kept"
[ ! -e "$folder/old.mdb" ] || fail "nothing was saved"

"$cli" --db "$folder" --leftover save list >/dev/null 2>&1 || fail "--leftover save"
[ -e "$folder/old.mdb" ] || fail "saving the leftover keeps the previous master"
[ ! -e "$folder/temp.mdb" ] || fail "the saved leftover is removed"

cp "$folder/Veltrona.mdb" "$folder/temp.mdb"
rm -f "$folder/old.mdb"
"$cli" --db "$folder" --leftover discard list >/dev/null 2>&1 || fail "--leftover discard"
[ ! -e "$folder/old.mdb" ] || fail "discarding saves nothing"
[ ! -e "$folder/temp.mdb" ] || fail "the discarded leftover is gone"
echo "1 passed, 0 failed"
