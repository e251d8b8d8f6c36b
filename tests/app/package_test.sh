#!/usr/bin/env bash
# The Debian package as a user's machine gets it: its name, its files, its dependencies, a
# desktop entry and archive type the desktop accepts, and a database and demo that work.
# Arguments: the build folder and the folder of the packaging sources.
set -u
build=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failures=0
# A message that runs a command ($(cat ...)) sets $? itself before check sees it: such a
# check takes the status first (ok=$?).
check() { if [ "$2" -ne 0 ]; then echo "FAILED: $1"; failures=$((failures + 1)); fi; }

if ! cpack --config "$build/CPackConfig.cmake" -G DEB -B "$work/out" >"$work/cpack.log" 2>&1; then
  cat "$work/cpack.log"
  echo "FAILED: cpack -G DEB"
  exit 1
fi
version=$(sed -n 's/^set(CPACK_PACKAGE_VERSION "\(.*\)")$/\1/p' "$build/CPackConfig.cmake")
deb="$work/out/veltrona_${version}_amd64.deb"
[ -f "$deb" ]; ok=$?; check "the package is named veltrona_${version}_amd64.deb: $(ls "$work/out")" $ok
[ -f "$deb" ] || exit 1

dpkg-deb -c "$deb" | awk '{print $6}' >"$work/files"
for file in ./usr/bin/veltrona ./usr/bin/veltrona-cli \
            ./usr/share/veltrona/db/Veltrona.mdb ./usr/share/veltrona/demo/Demo.edx \
            ./usr/share/applications/veltrona.desktop \
            ./usr/share/icons/hicolor/scalable/apps/veltrona.svg \
            ./usr/share/mime/packages/veltrona-archive.xml; do
  grep -qx -- "$file" "$work/files"; check "the package holds $file" $?
done
! grep -q -e '_tests$' -e 'bench_' -e 'veltrona-mkdb' "$work/files"; check "no test, benchmark or build tool is packaged" $?

depends=$(dpkg-deb -f "$deb" Depends)
for needed in libqt6widgets6 libqt6printsupport6 libsqlcipher qt6-qpa-plugins fonts-liberation2; do
  grep -q "$needed" <<<"$depends"; check "Depends names $needed: $depends" $?
done

dpkg-deb -x "$deb" "$work/root"
share="$work/root/usr/share"
if command -v desktop-file-validate >/dev/null; then
  desktop-file-validate "$share/applications/veltrona.desktop"; check "the desktop entry is valid" $?
fi
grep -qx 'MimeType=application/x-veltrona-archive;' "$share/applications/veltrona.desktop"
check "the desktop entry opens archives" $?
if command -v update-mime-database >/dev/null; then
  mkdir -p "$work/mime/packages"
  cp "$share/mime/packages/veltrona-archive.xml" "$work/mime/packages/"
  # Its folder on the search path, or the tool adds a note that it is not.
  XDG_DATA_DIRS="$work:${XDG_DATA_DIRS:-/usr/local/share:/usr/share}" update-mime-database "$work/mime" \
    >"$work/mime.log" 2>&1 && [ ! -s "$work/mime.log" ]
  ok=$?; check "the archive type is accepted: $(cat "$work/mime.log")" $ok
  grep -q 'application/x-veltrona-archive:\*\.edx' "$work/mime/globs2"; check "*.edx is an archive" $?
  grep -aq '\[Version: Veltrona ' "$work/mime/magic"; check "the archive's first line is its magic" $?
fi

# The packaged programs on the packaged data: the database opens, the demo archive reads.
cli="$work/root/usr/bin/veltrona-cli"
mkdir -p "$work/db"
cp "$share/veltrona/db/Veltrona.mdb" "$work/db/"
"$cli" --db "$work/db" list >"$work/list" 2>&1 && grep -q "Demo: " "$work/list"
ok=$?; check "the packaged database holds the demo project: $(cat "$work/list")" $ok
"$cli" evaluate-archive "$share/veltrona/demo/Demo.edx" --json "$work/demo.json" >/dev/null 2>&1 &&
  grep -q '"works":\[{' "$work/demo.json"
check "the demo archive reads and evaluates" $?
# Unpacked as installed: the program folder has no "db", so a user's first start makes and
# seeds the user's own database folder.
mkdir -p "$work/home"
env -u XDG_DATA_HOME HOME="$work/home" "$cli" info >"$work/info" 2>&1 &&
  grep -q "^Datenbank: $work/home/.local/share/Veltrona/Veltrona/Veltrona.mdb" "$work/info" &&
  grep -q "^Baumaßnahmen: 1" "$work/info"
ok=$?; check "the first start seeds the user's database folder: $(cat "$work/info")" $ok
env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM "$work/root/usr/bin/veltrona" --version >"$work/version" 2>&1 &&
  grep -q "$version" "$work/version"
ok=$?; check "veltrona --version answers without a display: $(cat "$work/version")" $ok

[ "$failures" -eq 0 ] || exit 1
echo "package ok: $(basename "$deb")"
