#!/usr/bin/env bash
# check-install.sh CMAKE BUILD_DIR EXPECTED_FILES APP_ID VERSION
# Installs BUILD_DIR with prefix /usr into a temporary DESTDIR, as a distribution package
# would, and checks the tree: exactly the expected files, icons of the size their folder
# says, valid desktop integration, and an installed lexigril-cli that answers.
set -u
cmake=$1 build=$2 expected=$3 app_id=$4 version=$5
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
root=$tmp/root
status=0
fail() { echo "FAIL: $*" >&2; status=1; }

if ! DESTDIR=$root "$cmake" --install "$build" --prefix /usr >"$tmp/install.log" 2>&1; then
  cat "$tmp/install.log" >&2
  fail "cmake --install failed"
  exit 1
fi

# Exactly the expected files, nothing outside /usr, no stray file.
(cd "$root" && find . -mindepth 1 ! -type d | sed 's|^\./||' | LC_ALL=C sort) >"$tmp/installed"
sed 's|^|usr/|' "$expected" | LC_ALL=C sort >"$tmp/expected"
diff -u "$tmp/expected" "$tmp/installed" >"$tmp/diff" || fail "installed files differ from the expected list:"$'\n'"$(cat "$tmp/diff")"

usr=$root/usr
for exe in lexigril lexigril-cli; do
  if grep -qx "bin/$exe" "$expected"; then
    [ -x "$usr/bin/$exe" ] || fail "bin/$exe is not executable"
    file -b "$usr/bin/$exe" | grep -q '^ELF ' || fail "bin/$exe is not an ELF executable"
  fi
done

icons=$usr/share/icons/hicolor
for size in 16 32 48; do
  file -b "$icons/${size}x${size}/apps/$app_id.png" | grep -q "^PNG image data, $size x $size," ||
    fail "icon ${size}x${size} is not a $size x $size PNG: $(file -b "$icons/${size}x${size}/apps/$app_id.png")"
done
file -b "$icons/scalable/apps/$app_id.svg" | grep -q 'SVG' || fail "scalable icon is not SVG"

for page in "$usr"/share/man/man1/*.gz "$usr"/share/man/fr/man1/*.gz; do
  gzip -t "$page" 2>/dev/null || fail "$page is not a valid gzip file"
done

# The installed desktop entry and metainfo, and the tree as AppStream sees it (the icon
# and the desktop entry that the metainfo names must be there).
desktop-file-validate "$usr/share/applications/$app_id.desktop" || fail "desktop-file-validate"
appstreamcli validate-tree --no-net "$usr" >"$tmp/tree.log" 2>&1 || fail "appstreamcli validate-tree:"$'\n'"$(cat "$tmp/tree.log")"
grep -q "<release version=\"$version\"" "$usr/share/metainfo/$app_id.metainfo.xml" ||
  fail "metainfo has no release $version"

# The installed command line answers, and tells the project's version.
cli=$usr/bin/lexigril-cli
out=$("$cli" maison); rc=$?
[ "$rc" -eq 0 ] && [ "$out" = maison ] || fail "installed lexigril-cli maison gave \"$out\" (status $rc)"
out=$("$cli" --version); rc=$?
[ "$rc" -eq 0 ] && [ "$out" = "lexigril-cli $version" ] || fail "installed lexigril-cli --version gave \"$out\""

[ $status -eq 0 ] && echo "install tree OK ($(wc -l <"$tmp/installed") files)"
exit $status
