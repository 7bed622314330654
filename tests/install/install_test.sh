#!/bin/sh
# The installed programs, run from a prefix moved after the install, so
# nothing can lead back to the build tree or to where it was installed: the
# command line makes a database and exports from it, and the host finds the
# installed module through its run path and opens the export window with
# the sample settings file.
#
# usage: install_test.sh BUILD_DIR C_COMPILER BINDIR MODULEDIR INCLUDEDIR SAMPLEDIR
# (the directories relative to the prefix, as the build installs them)
set -eu
build=$1 cc=$2 bindir=$3 moduledir=$4 includedir=$5 sampledir=$6

fail() {
  echo "install test: $*" >&2
  exit 1
}

tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
cmake --install "$build" --prefix "$tmp/installed" >/dev/null
mv "$tmp/installed" "$tmp/prefix"
prefix=$tmp/prefix
etiquetas=$prefix/$bindir/etiquetas
host=$prefix/$bindir/etiquetas-host
module=$prefix/$moduledir/libetiquetas.so
sample_conf=$prefix/$sampledir/etiquetas.conf.sample

for f in "$etiquetas" "$host" "$module" "$prefix/$includedir/etiquetas/etiquetas.h" \
  "$sample_conf" "$prefix/$sampledir/traducaodevexpress.ini"; do
  [ -f "$f" ] || fail "$f was not installed"
done
for f in "$etiquetas" "$host" "$module"; do
  if readelf -d "$f" | grep -E 'R(UN)?PATH' | grep -qF "$build"; then
    fail "$f keeps a run path into the build tree"
  fi
done

# Hosts written in C include the header alone.
echo '#include <etiquetas/etiquetas.h>' |
  "$cc" -std=c11 -Wall -Wextra -Wpedantic -Werror -fsyntax-only -I "$prefix/$includedir" -x c - ||
  fail "the installed header does not compile on its own as C"

cd "$tmp"
unset LD_LIBRARY_PATH
export QT_QPA_PLATFORM=offscreen
"$etiquetas" demo-db db --boxes 100 >/dev/null || fail "etiquetas demo-db failed"
"$etiquetas" describe db >describe.txt || fail "etiquetas describe failed"
grep -q "Companies" describe.txt || fail "etiquetas describe listed no companies"
# The bulk manifest: complete boxes only, so every record checks.
"$etiquetas" export --db db --company 1 --romaneio 5000 --layout tessaron --output out.txt \
  >/dev/null || fail "etiquetas export failed"
"$etiquetas" check out.txt --layout tessaron --quiet || fail "the exported file does not check"

# The sample settings file with every key uncommented must hold the
# defaults the module accepts. The screenshot shows that the module's
# window opened.
sed 's/^#\([a-z_]*\.[a-z_]* =\)/\1/' "$sample_conf" >etiquetas.conf
[ "$(grep -c '^[a-z]' etiquetas.conf)" -ge 8 ] || fail "the sample settings file lists too few keys"
ETIQUETAS_CONFIG=$tmp/etiquetas.conf timeout 60 "$host" --db db --modeless --exit-after 2 \
  --screenshot window.png || fail "etiquetas-host failed with the installed module"
[ -s window.png ] || fail "etiquetas-host showed no window"

# Without the installed module the host finds none: it was that one it ran.
mv "$module" "$tmp/"
status=0
timeout 60 "$host" --db db --modeless --exit-after 0 2>host.err || status=$?
[ "$status" -eq 3 ] || fail "etiquetas-host without its module exited with $status, not 3"
grep -q "cannot load the module" host.err || fail "etiquetas-host did not say the module is missing"
echo "install test: passed"
