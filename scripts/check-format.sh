#!/bin/sh
# Fails when a C or C++ file of the repository differs from .clang-format.
set -eu
cd "$(dirname "$0")/.."
files=$(find apps bench fuzz include src tests -name '*.c' -o -name '*.h' -o -name '*.cpp' | sort)
# shellcheck disable=SC2086
if ! clang-format --dry-run --Werror $files; then
  echo "Files above differ from .clang-format; run: clang-format -i <file>" >&2
  exit 1
fi
echo "Format check: $(echo "$files" | wc -l) files follow .clang-format"
