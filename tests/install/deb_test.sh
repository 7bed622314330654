#!/bin/sh
# The Debian package as users get it: built by CPack, its dependencies
# the Debian packages the programs link (all of them present here, so it
# installs), its files where the README says, its manual pages readable,
# no error or warning from lintian, and its programs working from the
# unpacked tree: the host finds the packaged module through its run path.
#
# usage: deb_test.sh BUILD_DIR
set -eu
build=$1

fail() {
  echo "package test: $*" >&2
  exit 1
}

tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
cpack --config "$build/CPackConfig.cmake" -G DEB -B "$tmp/pkg" >"$tmp/cpack.log" 2>&1 ||
  { cat "$tmp/cpack.log" >&2; fail "cpack -G DEB failed"; }
deb=$(ls "$tmp"/pkg/etiquetas_*.deb)

depends=$(dpkg-deb -f "$deb" Depends)
for p in libqt6widgets6 libqt6printsupport6 libsqlite3-0 libpq5 libcrypt1 libxlsxwriter; do
  echo "$depends" | grep -q "$p" || fail "Depends lacks $p: $depends"
done
echo "$depends" | tr ',' '\n' | sed 's/^ *//; s/ .*//' | while read -r p; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" ||
    fail "the dependency $p is not installed"
done
dpkg-deb -f "$deb" Recommends | grep -q fonts-liberation2 || fail "the report fonts are not recommended"

dpkg-deb -c "$deb" | awk '{print $6}' >"$tmp/files"
for f in ./usr/bin/etiquetas ./usr/bin/etiquetas-host ./usr/lib/etiquetas/libetiquetas.so \
  ./usr/include/etiquetas/etiquetas.h ./usr/share/etiquetas/etiquetas.conf.sample \
  ./usr/share/etiquetas/traducaodevexpress.ini ./usr/share/doc/etiquetas/copyright \
  ./usr/share/doc/etiquetas/changelog.gz; do
  grep -qx "$f" "$tmp/files" || fail "$f is not in the package"
done

dpkg-deb -x "$deb" "$tmp/root"

# The changelog's latest entry is this version, signed by the maintainer.
gzip -dc "$tmp/root/usr/share/doc/etiquetas/changelog.gz" >"$tmp/changelog"
for field in Version Maintainer; do
  in_changelog=$(dpkg-parsechangelog -l "$tmp/changelog" -S "$field")
  in_control=$(dpkg-deb -f "$deb" "$field")
  [ "$in_changelog" = "$in_control" ] ||
    fail "the changelog's $field is $in_changelog, the package's $in_control"
done

# Warnings too: each is a fault an administrator's tools may report. A
# missing manual page is told more plainly below.
lintian --fail-on error,warning --suppress-tags no-manual-page "$deb" >"$tmp/lintian.log" 2>&1 ||
  { cat "$tmp/lintian.log" >&2; fail "lintian found errors or warnings in $(basename "$deb")"; }

cd "$tmp"
unset LD_LIBRARY_PATH
export QT_QPA_PLATFORM=offscreen
root/usr/bin/etiquetas demo-db db --boxes 100 >/dev/null || fail "the packaged etiquetas failed"
timeout 60 root/usr/bin/etiquetas-host --db db --modeless --exit-after 2 --screenshot window.png ||
  fail "the packaged etiquetas-host failed"
[ -s window.png ] || fail "the packaged etiquetas-host showed no window"

# The manual pages, as man shows them.
for page in etiquetas etiquetas-host; do
  f=./usr/share/man/man1/$page.1.gz
  grep -qx "$f" "$tmp/files" || fail "the manual page $f is not in the package"
  MANWIDTH=80 man -l "root/$f" >"$page.txt" 2>man.err ||
    { cat man.err >&2; fail "man cannot show the manual page $f"; }
  grep -A1 '^NAME' "$page.txt" | grep -q "^ *${page}[ ,]" ||
    { cat "$page.txt" >&2; fail "the manual page $f has no NAME section naming $page"; }
done
echo "package test: passed"
