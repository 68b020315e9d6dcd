# Sourced by the tools that make data from pinned Debian packages ($top: the source tree).
# Sets $cache, where the package files are kept between runs (build/word-list-debs), $work,
# a folder of this run removed at exit, into whose root/ `fetch` unpacks them, as_root, and
# $python, the Python that runs the tools.
python=python3
[ -x /usr/bin/python3 ] && python=/usr/bin/python3
as_root=()
[ "$(id -u)" -eq 0 ] || as_root=(sudo)

cache=$top/build/word-list-debs
mkdir -p "$cache"
chmod 755 "$cache"   # apt's download user must be able to write there
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# fetch NAME VERSION SHA256: the package file in the cache, downloaded if needed and checked.
fetch() {
  local name=$1 version=$2 sum=$3 file
  file=$cache/${name}_${version#*:}_all.deb
  if ! { [ -f "$file" ] && echo "$sum  $file" | sha256sum --check --status; }; then
    rm -f "$file"
    if ! (cd "$cache" && apt-get download -q "$name=$version" >/dev/null 2>&1); then
      # The package lists may be missing or old on a fresh machine.
      "${as_root[@]}" env DEBIAN_FRONTEND=noninteractive apt-get update -qq
      (cd "$cache" && apt-get download -q "$name=$version" >/dev/null)
    fi
    # The file apt names after the version (an epoch may be written %3a); a pattern that
    # matches nothing stays as it is, and is no file.
    local got=("$cache/${name}_"*"${version#*:}_all.deb")
    [ -f "${got[0]}" ] || { echo "$0: apt-get download $name=$version left no file in $cache" >&2; exit 1; }
    [ "${got[0]}" = "$file" ] || mv "${got[0]}" "$file"
    if ! echo "$sum  $file" | sha256sum --check --status; then
      echo "$0: $file does not have the SHA-256 sum $sum" >&2
      rm -f "$file"
      exit 1
    fi
  fi
  dpkg-deb -x "$file" "$work/root"
}
