#!/bin/sh
# Configuring the package: the changelog's latest entry must carry the
# project's version and be signed, its signer is the Maintainer field's
# default (a build folder's cached placeholder included), and the changelog
# is installed compressed without a name or a time stamp. A small project
# that includes cmake/Package.cmake stands in for the whole build.
#
# usage: package_config_test.sh SOURCE_DIR CMAKE PROJECT_VERSION
set -eu
src=$1 cmake=$2 version=$3

fail() {
  echo "package configure test: $*" >&2
  exit 1
}

tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
mkdir -p "$tmp/project/packaging"
cat >"$tmp/project/CMakeLists.txt" <<EOF
cmake_minimum_required(VERSION 3.25)
project(etiquetas VERSION $version LANGUAGES NONE)
include(GNUInstallDirs)
set(ETQ_INSTALL_MODULEDIR \${CMAKE_INSTALL_LIBDIR}/etiquetas)
set(ETQ_INSTALL_SAMPLEDIR \${CMAKE_INSTALL_DATADIR}/etiquetas)
include("$src/cmake/Package.cmake")
EOF

changelog=$src/packaging/changelog
signer=$(dpkg-parsechangelog -l "$changelog" -S Maintainer)
[ "$(dpkg-parsechangelog -l "$changelog" -S Version)" = "$version" ] ||
  fail "the changelog's latest entry is not for the project's version $version"

# configure NAME SED_SCRIPT [CMAKE_ARGS...]: configures a fresh build folder
# with the changelog edited by SED_SCRIPT; the exit status in $status, the
# output in $tmp/NAME.log with CMake's line wrapping undone.
configure() {
  name=$1 script=$2
  shift 2
  sed "$script" "$changelog" >"$tmp/project/packaging/changelog"
  status=0
  "$cmake" -S "$tmp/project" -B "$tmp/build-$name" "$@" >"$tmp/$name.raw" 2>&1 || status=$?
  tr -s ' \n' '  ' <"$tmp/$name.raw" >"$tmp/$name.log"
}
contact() {
  sed -n 's/^set(CPACK_PACKAGE_CONTACT "\(.*\)")$/\1/p' "$tmp/build-$1/CPackConfig.cmake"
}
expect_failure() { # NAME TEXT
  [ "$status" -ne 0 ] || fail "$1: configuring succeeded"
  grep -qF "$2" "$tmp/$1.log" || { cat "$tmp/$1.raw" >&2; fail "$1: no \"$2\""; }
}

configure as-is ''
[ "$status" -eq 0 ] || { cat "$tmp/as-is.raw" >&2; fail "as-is: configuring failed"; }
[ "$(contact as-is)" = "$signer" ] || fail "as-is: the maintainer is $(contact as-is), not $signer"
gz=$tmp/build-as-is/packaging/changelog.gz
gzip -dc "$gz" | cmp -s - "$changelog" || fail "changelog.gz does not hold the changelog"
# gzip's header: magic, deflate, no flags (no file name), time stamp 0.
[ "$(od -An -tx1 -N8 "$gz" | tr -d ' \n')" = "1f8b080000000000" ] ||
  fail "changelog.gz keeps a name or a time stamp: $(od -An -tx1 -N8 "$gz")"

configure other-version "1s/($version)/($version.1)/"
expect_failure other-version "the latest entry is for version $version.1, but the project's version"

configure not-an-entry "1s/.*/etiquetas version $version/"
expect_failure not-an-entry "is not a Debian changelog entry"

configure unsigned '/^ -- /d'
expect_failure unsigned "the latest entry has no"

# A build folder configured before the project had an address keeps the
# old placeholder in its cache.
configure cached-placeholder '' -DETQ_PACKAGE_MAINTAINER="Etiquetas maintainers <etiquetas@localhost>"
[ "$(contact cached-placeholder)" = "$signer" ] ||
  fail "cached-placeholder: the maintainer is $(contact cached-placeholder), not $signer"

other="Other Packager <packager@velor.com.br>"
configure other-maintainer '' -DETQ_PACKAGE_MAINTAINER="$other"
[ "$status" -eq 0 ] || fail "other-maintainer: configuring failed"
[ "$(contact other-maintainer)" = "$other" ] || fail "other-maintainer: the chosen maintainer was not kept"
grep -qF "did not sign the changelog's latest entry" "$tmp/other-maintainer.log" ||
  fail "other-maintainer: no warning that the changelog is signed by someone else"
echo "package configure test: passed"
