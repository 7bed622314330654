#!/bin/sh
# The manual pages read well and say what the programs and the README say:
# man renders each page without a warning and with its sections; every
# command's usage (from the program itself) and the host's synopsis stand
# word for word in the page and in the README; every option a program
# takes is described in its page.
#
# usage: manual_test.sh MAN_DIR ETIQUETAS ETIQUETAS_HOST README
set -eu
man_dir=$1 etiquetas=$2 host=$3 readme=$4

fail() {
  echo "manual test: $*" >&2
  exit 1
}

tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT

# Text with every run of blanks as one space, on one line.
collapsed() { tr -s ' \n\t' '   ' | sed 's/^ //; s/ $//'; }

render() {
  page=$man_dir/$1.1.gz
  [ -s "$page" ] || fail "no manual page $page"
  MANWIDTH=200 man --warnings -l "$page" 2>"$tmp/$1.warnings" | col -b >"$tmp/$1.txt" ||
    fail "man cannot show $page"
  [ ! -s "$tmp/$1.warnings" ] || fail "man warns about $page: $(cat "$tmp/$1.warnings")"
  for section in NAME SYNOPSIS DESCRIPTION OPTIONS "EXIT STATUS" ENVIRONMENT FILES EXAMPLES \
    "SEE ALSO"; do
    grep -qx "$section" "$tmp/$1.txt" || fail "$1(1) has no $section section"
  done
  collapsed <"$tmp/$1.txt" >"$tmp/$1.flat"
}

render etiquetas
render etiquetas-host
collapsed <"$readme" | sed 's/`//g' >"$tmp/readme.flat"

contains() { grep -qF -- "$2" "$1"; }

# Every command the program lists, with its usage as the program prints it.
commands=$("$etiquetas" --help | sed -n '/^commands:/,/^$/p' | grep '^  [a-z]' | awk '{print $1}')
[ -n "$commands" ] || fail "etiquetas --help lists no command"
for c in $commands; do
  usage=$("$etiquetas" help "$c" | sed -n '/^usage:/,/^$/p' | collapsed | sed 's/^usage: //')
  contains "$tmp/etiquetas.flat" "$usage" || fail "etiquetas(1) lacks the usage: $usage"
  contains "$tmp/readme.flat" "$usage" || fail "the README lacks the usage: $usage"
done

synopsis=$("$host" --help | sed -n '1,/^$/p' | head -n 4 | collapsed | sed 's/^usage: //')
contains "$tmp/etiquetas-host.flat" "$synopsis" || fail "etiquetas-host(1) lacks: $synopsis"
contains "$tmp/readme.flat" "$synopsis" || fail "the README lacks: $synopsis"
for option in $(echo "$synopsis" | grep -o -- '--[a-z-]*' | sort -u) --help --version; do
  grep -qE -- "^ *(-[a-zA-Z], )?$option( |\$)" "$tmp/etiquetas-host.txt" ||
    fail "etiquetas-host(1) does not describe $option"
done
for status in 0 1 2 3 4 5; do
  sed -n '/^EXIT STATUS/,/^ENVIRONMENT/p' "$tmp/etiquetas-host.txt" | grep -qx " *$status" ||
    fail "etiquetas-host(1) does not explain exit status $status"
done
for status in 0 1 2; do
  sed -n '/^EXIT STATUS/,/^ENVIRONMENT/p' "$tmp/etiquetas.txt" | grep -qx " *$status" ||
    fail "etiquetas(1) does not explain exit status $status"
done
echo "manual test: passed"
