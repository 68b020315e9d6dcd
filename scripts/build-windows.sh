#!/usr/bin/env bash
# Builds the Windows programs (64-bit, Release, statically linked: no DLL beside them) in
# build/windows with Debian's mingw-w64 cross compiler, and what a Windows user downloads:
# the installer Lexigril-<version>-setup.exe and the zip Lexigril-<version>-win64.zip
# (both programs and the licences), and the Windows dialog's benchmark (bench/win32; set
# here too, for build folders configured before it was built by default). Extra arguments
# go to cmake.
#
# What it needs it gets itself, and a second run reuses it:
# - the Debian packages of scripts/deps/core.txt and windows.txt (apt-get);
# - OpenSSL's libcrypto for Windows, which Debian does not ship: built from Debian 12's own
#   openssl source package, fetched with apt-get source through a private apt
#   configuration under the cache (the machine's apt sources stay as they are), at the
#   pinned version and checked against the pinned checksums, then kept in
#   ~/.cache/lexigril/ (or $LEXIGRIL_CACHE_DIR);
# - mkwordlist for this machine, which prepares the word list at build time
#   (build/windows-host);
# - GoogleTest for the tests, built from Debian's sources by the Windows build itself.
# At the end it checks that the programs import system DLLs only.
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
build=$top/build/windows
host_build=$top/build/windows-host
cache=${LEXIGRIL_CACHE_DIR:-${XDG_CACHE_HOME:-$HOME/.cache}/lexigril}
jobs=2
mingw=x86_64-w64-mingw32

# The openssl source package of Debian 12 (bookworm main) and its files' SHA-256.
openssl_version=3.0.20-1~deb12u2
openssl_upstream=${openssl_version%%-*}
openssl_files=(
  "a614474a2773c23b10c0d65f4eccbcf93fdac4749afb7c26d76e1b0340154d3d openssl_${openssl_version}.dsc"
  "c80a01dfc70ece4dc21168932c37739042d404d46ccc81a5986dd75314ecda6f openssl_${openssl_upstream}.orig.tar.gz"
  "7279efe85c359500c95aa88347e3395dd303d7566e2bb818d80d96e0c3bb9629 openssl_${openssl_version}.debian.tar.xz"
)
# libcrypto alone, static, for the mingw64 target, without what the program never uses
# (the program calls the EVP cipher interface with AES-128-OFB and the CRYPTO hooks).
openssl_options=(
  mingw64 no-shared no-tests no-module no-engine no-dso no-async no-comp no-uplink
  no-autoload-config no-ui-console no-sock no-ocsp no-cms no-ts no-srp no-ct no-srtp
  no-dtls no-ssl3 no-psk no-ssl-trace no-cmp no-rfc3779 no-legacy
  no-ec no-dh no-dsa no-sm2 no-sm3 no-sm4 no-seed no-idea no-rc2 no-rc4 no-rc5 no-md4
  no-mdc2 no-whirlpool no-camellia no-aria no-cast no-bf no-siphash no-scrypt
)
openssl_prefix=$cache/openssl-${openssl_version}-mingw64

say() { echo "build-windows: $*"; }
die() { echo "build-windows: $*" >&2; exit 1; }

"$top/scripts/install-deps.sh" core windows

mkdir -p "$cache"
# One builder of the cache at a time.
exec 9>"$cache/.lock"
flock 9

build_openssl() {
  local apt_dir=$cache/apt src=$cache/src work=$cache/work
  mkdir -p "$apt_dir/lists/partial" "$apt_dir/cache/archives/partial" "$src"
  cat >"$apt_dir/sources.list" <<EOF
deb-src [signed-by=/usr/share/keyrings/debian-archive-keyring.gpg] http://deb.debian.org/debian bookworm main
deb-src [signed-by=/usr/share/keyrings/debian-archive-keyring.gpg] http://deb.debian.org/debian-security bookworm-security main
EOF
  local apt_opts=(
    -o "Dir::Etc::SourceList=$apt_dir/sources.list" -o Dir::Etc::SourceParts=/dev/null
    -o "Dir::State::Lists=$apt_dir/lists" -o "Dir::Cache=$apt_dir/cache"
    -o Dir::Cache::pkgcache= -o Dir::Cache::srcpkgcache= -o APT::Sandbox::User=root
  )
  local have_all=1 entry
  for entry in "${openssl_files[@]}"; do
    [ -f "$src/${entry#* }" ] || have_all=0
  done
  if [ $have_all -eq 0 ]; then
    say "fetching the openssl $openssl_version source package (apt-get source)"
    apt-get -qq "${apt_opts[@]}" update
    (cd "$src" && apt-get -qq "${apt_opts[@]}" source --download-only "openssl=$openssl_version") ||
      die "apt-get source openssl=$openssl_version failed. If Debian no longer carries that version, pin the one that 'apt-cache showsrc openssl' lists (version and SHA-256 of its files) at the top of this script."
  fi
  (cd "$src" && printf '%s\n' "${openssl_files[@]/ /  }" | sha256sum --quiet -c -) ||
    die "the openssl source files in $src do not match the pinned SHA-256; remove them to fetch them again"

  rm -rf "$work"
  mkdir -p "$work"
  # dpkg-source checks the files against the .dsc; it cannot check the .dsc's signature
  # without Debian's developer keyring, hence the pinned checksums above.
  dpkg-source --require-strong-checksums -x "$src/openssl_${openssl_version}.dsc" "$work/openssl" \
    >"$work/unpack.log" 2>&1 || { cat "$work/unpack.log" >&2; die "cannot unpack the openssl source package"; }
  say "building libcrypto $openssl_version for Windows (a few minutes, once)"
  (
    cd "$work/openssl"
    ./Configure "${openssl_options[@]}" --prefix=/ --libdir=lib \
      CC=$mingw-gcc-posix AR=$mingw-ar RANLIB=$mingw-ranlib RC=$mingw-windres >"$work/configure.log" 2>&1 ||
      { tail -n 30 "$work/configure.log" >&2; exit 1; }
    { make -j$jobs build_generated && make -j$jobs libcrypto.a; } >"$work/build.log" 2>&1 ||
      { grep -E 'error|Error' "$work/build.log" | tail -n 30 >&2; exit 1; }
  ) || die "the OpenSSL build failed (logs in $work)"

  local staged=$openssl_prefix.new
  rm -rf "$staged"
  mkdir -p "$staged/include/openssl" "$staged/lib" "$staged/share/doc/openssl"
  cp "$work/openssl/include/openssl/"*.h "$staged/include/openssl/"
  cp "$work/openssl/libcrypto.a" "$staged/lib/"
  cp "$work/openssl/LICENSE.txt" "$staged/share/doc/openssl/"
  printf '%s\n' "openssl $openssl_version" "${openssl_options[*]}" >"$staged/build-info.txt"
  rm -rf "$openssl_prefix"
  mv "$staged" "$openssl_prefix"
  rm -rf "$work"
}

wanted_info=$(printf '%s\n' "openssl $openssl_version" "${openssl_options[*]}")
if [ -f "$openssl_prefix/lib/libcrypto.a" ] && [ "$(cat "$openssl_prefix/build-info.txt" 2>/dev/null)" = "$wanted_info" ]; then
  say "libcrypto $openssl_version for Windows: $openssl_prefix (cached)"
else
  build_openssl
  say "libcrypto $openssl_version for Windows: $openssl_prefix"
fi
flock -u 9

# mkwordlist for this machine.
cmake -S "$top" -B "$host_build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DLEXIGRIL_BUILD_GUI=OFF \
  -DLEXIGRIL_BUILD_TESTS=OFF -DLEXIGRIL_BUILD_BENCH=OFF "$@" >/dev/null
cmake --build "$host_build" --target mkwordlist -- -j$jobs >/dev/null

cmake -S "$top" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release \
  -DCMAKE_TOOLCHAIN_FILE="$top/cmake/mingw-w64-x86_64.cmake" \
  -DLEXIGRIL_WINDOWS_PREFIXES="$openssl_prefix" -DOPENSSL_ROOT_DIR="$openssl_prefix" \
  -DLEXIGRIL_HOST_MKWORDLIST="$host_build/tools/mkwordlist" -DLEXIGRIL_BUILD_BENCH=ON "$@" >/dev/null
cmake --build "$build" -- -j$jobs

# Statically linked: every DLL the programs import comes with Windows.
system_dlls='^(kernel32|user32|gdi32|advapi32|shell32|shlwapi|comctl32|comdlg32|ole32|oleaut32|uxtheme|version|ws2_32|crypt32|bcrypt|msvcrt|ucrtbase|api-ms-win-[a-z0-9-]+)\.dll$'
mapfile -t programs < <(find "$build/app" -maxdepth 1 -name '*.exe' | sort)
[ ${#programs[@]} -gt 0 ] || die "no program in $build/app"
for exe in "${programs[@]}"; do
  mapfile -t dlls < <($mingw-objdump -p "$exe" | sed -n 's/^[[:space:]]*DLL Name: //p')
  for dll in "${dlls[@]}"; do
    echo "${dll,,}" | grep -Eq "$system_dlls" || die "$(basename "$exe") needs $dll, which Windows does not have"
  done
  say "$(basename "$exe"): $(stat -c %s "$exe") bytes, imports ${dlls[*]}"
done
for package in "$build"/Lexigril-*-setup.exe "$build"/Lexigril-*-win64.zip; do
  [ -f "$package" ] || die "no installer or zip in $build"
  say "$(basename "$package"): $(stat -c %s "$package") bytes"
done
