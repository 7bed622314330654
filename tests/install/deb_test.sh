#!/bin/sh
# The Debian package as users get it: built by CPack, its dependencies
# the Debian packages the programs link (all of them present here, so it
# installs), its files where the README says, and its programs working
# from the unpacked tree: the host finds the packaged module through its
# run path.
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
  ./usr/share/etiquetas/traducaodevexpress.ini; do
  grep -qx "$f" "$tmp/files" || fail "$f is not in the package"
done

dpkg-deb -x "$deb" "$tmp/root"
cd "$tmp"
unset LD_LIBRARY_PATH
export QT_QPA_PLATFORM=offscreen
root/usr/bin/etiquetas demo-db db --boxes 100 >/dev/null || fail "the packaged etiquetas failed"
timeout 60 root/usr/bin/etiquetas-host --db db --modeless --exit-after 2 --screenshot window.png ||
  fail "the packaged etiquetas-host failed"
[ -s window.png ] || fail "the packaged etiquetas-host showed no window"
echo "package test: passed"
