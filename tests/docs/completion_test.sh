#!/bin/bash
# Bash completion offers what the program takes: its commands, each
# command's options as "etiquetas help COMMAND" lists them, the layout
# names, folders after --db and files after --output, also when the value
# follows an equals sign.
#
# usage: completion_test.sh COMPLETION_FILE ETIQUETAS
set -eu
completion=$1 etiquetas=$2

fail() {
  echo "completion test: $*" >&2
  exit 1
}

. /usr/share/bash-completion/bash_completion || fail "bash-completion is not installed"
. "$completion"
set +e +u  # bash-completion's functions are not written for them

# What bash offers for a command line typed up to its end, sorted, on one line.
offered() {
  COMP_LINE=$1
  COMP_POINT=${#COMP_LINE}
  read -ra COMP_WORDS <<<"$COMP_LINE"
  [[ $COMP_LINE == *" " ]] && COMP_WORDS+=("")
  COMP_CWORD=$((${#COMP_WORDS[@]} - 1))
  COMPREPLY=()
  _etiquetas etiquetas "${COMP_WORDS[COMP_CWORD]}" "${COMP_WORDS[COMP_CWORD - 1]}"
  printf '%s\n' "${COMPREPLY[@]}" | sort | tr '\n' ' ' | sed 's/ $//'
}

expect() {
  local got
  got=$(offered "$1")
  [[ $got == "$2" ]] || fail "for '$1' expected '$2', got '$got'"
}

commands=$("$etiquetas" --help | sed -n '/^commands:/,/^$/p' | grep '^  [a-z]' | awk '{print $1}')
[[ -n $commands ]] || fail "etiquetas --help lists no command"
expect "etiquetas " "$(printf '%s\n' $commands help --help --version | sort | tr '\n' ' ' | sed 's/ $//')"
expect "etiquetas help " "$(printf '%s\n' $commands help | sort | tr '\n' ' ' | sed 's/ $//')"

for c in $commands; do
  options=$("$etiquetas" help "$c" | sed -n '/^usage:/,/^$/p' | grep -o -- '--[a-z-]*' |
    sort -u)
  expect "etiquetas $c --" "$(printf '%s\n' $options --help | sort -u | tr '\n' ' ' | sed 's/ $//')"
done

expect "etiquetas export --layout " "127 203 tessaron"
expect "etiquetas check f --layout=t" "tessaron"
expect "etiquetas export --company " ""

cd "$(mktemp -d)"
trap 'rm -rf "$PWD"' EXIT
mkdir base
touch base.txt
expect "etiquetas boxes --db ba" "base"
expect "etiquetas boxes --pdf ba" "base base.txt"
expect "etiquetas describe ba" "base"
expect "etiquetas check ba" "base base.txt"
echo "completion test: passed"
