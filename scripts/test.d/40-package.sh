#!/usr/bin/env bash
# Makes the Debian package from build/release and checks it with dpkg-deb: name, version,
# architecture, dependencies, and exactly the files that the install test expects, owned
# by root; then unpacks it and runs the packaged lexigril-cli, and asks apt whether the
# package would install here.
set -u
top=$(cd "$(dirname "$0")/../.." && pwd)
build=$top/build/release
status=0
fail() { echo "FAIL: $*" >&2; status=1; }

deb=$("$top/scripts/package.sh" | tail -n 1)
[ -f "$deb" ] || { echo "FAIL: no package made" >&2; exit 1; }

version=$(sed -n 's/^CMAKE_PROJECT_VERSION:STATIC=//p' "$build/CMakeCache.txt")
arch=$(dpkg --print-architecture)
expected=$build/tests/packaging/expected-files.txt
[ -f "$expected" ] || { echo "FAIL: $expected is missing (configure with LEXIGRIL_BUILD_TESTS=ON)" >&2; exit 1; }
gui=0
grep -qx 'bin/lexigril' "$expected" && gui=1

echo "$(basename "$deb"):"
dpkg-deb -f "$deb" | sed 's/^/  /'
[ "$(basename "$deb")" = "lexigril_${version}_${arch}.deb" ] || fail "package file name $(basename "$deb")"

field() { dpkg-deb -f "$deb" "$1"; }
[ "$(field Package)" = lexigril ] || fail "Package: $(field Package)"
[ "$(field Version)" = "$version" ] || fail "Version: $(field Version), expected $version"
[ "$(field Architecture)" = "$arch" ] || fail "Architecture: $(field Architecture)"
[ "$(field Section)" = games ] || fail "Section: $(field Section)"
field Maintainer | grep -Eq '^[^<]+ <[^@ ]+@[^> ]+>$' || fail "Maintainer: $(field Maintainer)"
[ -n "$(field Homepage)" ] || fail "no Homepage"
field Description | head -n 1 | grep -q 'crossword' || fail "Description: $(field Description | head -n 1)"

# Depends: the libraries computed by dpkg-shlibdeps, as package names.
depends=$(field Depends | tr ',|' '\n\n' | sed 's/(.*//; s/[[:space:]]//g' | grep -v '^$' | sort -u)
wanted_depends="libc6 zlib1g"
# libcrypto is linked statically unless the build says otherwise.
grep -qx 'LEXIGRIL_STATIC_CRYPTO:BOOL=OFF' "$build/CMakeCache.txt" && wanted_depends+=" libssl3"
# lexigril-cli carries its own C++ runtime; the dialog shares Qt's.
[ $gui -eq 1 ] && wanted_depends+=" libstdc++6 libqt6core6 libqt6widgets6 qt6-qpa-plugins"
for pkg in $wanted_depends; do
  grep -qx "$pkg" <<<"$depends" || fail "Depends lacks $pkg: $(field Depends)"
done
if [ $gui -eq 1 ]; then
  [ "$(field Recommends)" = "xdg-utils, qt6-translations-l10n" ] || fail "Recommends: $(field Recommends)"
else
  [ -z "$(field Recommends)" ] || fail "Recommends without the dialog: $(field Recommends)"
fi
dpkg-deb --ctrl-tarfile "$deb" | tar -t | grep -qx './md5sums' || fail "no md5sums in the control archive"

# Contents: exactly the expected files under /usr, every entry owned by root, the
# programs executable and stripped.
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
dpkg-deb -c "$deb" >"$tmp/contents"
awk '$1 !~ /^d/ { print $6 }' "$tmp/contents" | sed 's|^\./||' | LC_ALL=C sort >"$tmp/packaged"
sed 's|^|usr/|' "$expected" | LC_ALL=C sort >"$tmp/expected"
diff -u "$tmp/expected" "$tmp/packaged" >"$tmp/diff" || fail "packaged files differ from the expected list:"$'\n'"$(cat "$tmp/diff")"
awk '$2 != "root/root" { print }' "$tmp/contents" | grep -q . && fail "entries not owned by root/root"
dpkg-deb -x "$deb" "$tmp/root"
for exe in "$tmp"/root/usr/bin/*; do
  [ -x "$exe" ] || fail "$(basename "$exe") is not executable"
  file -b "$exe" | grep -q ', stripped' || fail "$(basename "$exe") is not stripped: $(file -b "$exe")"
done
out=$("$tmp/root/usr/bin/lexigril-cli" maison)
[ "$out" = maison ] || fail "packaged lexigril-cli maison gave \"$out\""

# Every dependency can be met on this system (no download, no change: a simulation).
apt-get -s install --no-install-recommends "$deb" >"$tmp/apt.log" 2>&1 ||
  fail "apt-get -s install failed:"$'\n'"$(cat "$tmp/apt.log")"

[ $status -eq 0 ] && echo "Debian package OK: $deb"
exit $status
