#!/bin/sh
# Installs every Debian package the project needs and the Brazilian regional
# settings its users have. Safe to run again: it skips apt entirely when
# everything is already present.
#
#   --fuzz   also what the fuzz targets need (scripts/fuzz.sh): clang with
#            libFuzzer and the sanitizers' run time, expat and zlib.
set -eu

FUZZ_PACKAGES=""
for arg in "$@"; do
  case "$arg" in
    --fuzz) FUZZ_PACKAGES="clang-14 libclang-rt-14-dev libexpat1-dev zlib1g-dev" ;;
    *) echo "setup: unknown argument $arg (known: --fuzz)" >&2; exit 2 ;;
  esac
done

PACKAGES="
  qt6-base-dev qt6-base-dev-tools libgl-dev
  qt6-translations-l10n adwaita-icon-theme
  libsqlite3-dev sqlite3
  libpq-dev postgresql-15
  libxlsxwriter-dev libcrypt-dev
  fonts-liberation2 fonts-dejavu-core fonts-urw-base35 poppler-utils python3-openpyxl
  libgtest-dev libbenchmark-dev
  cmake g++ make pkg-config locales libc-l10n
  dpkg-dev file binutils clang-format lintian
  scdoc man-db bsdextrautils bash-completion ccache ninja-build lld
"

need_root() {
  if [ "$(id -u)" -ne 0 ]; then
    echo "setup: $1 (run as root to install it)" >&2
    exit 1
  fi
}

missing=""
for p in $PACKAGES $FUZZ_PACKAGES; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
    missing="$missing $p"
  fi
done

if [ -n "$missing" ]; then
  need_root "missing packages:$missing"
  echo "setup: installing$missing" >&2
  export DEBIAN_FRONTEND=noninteractive
  apt-get update -qq
  # shellcheck disable=SC2086
  apt-get install -y -qq --no-install-recommends $missing >/dev/null
fi

# The demo runs with the users' regional settings (pt_BR.UTF-8), and the
# module tells the system's causes of a failed file in its Portuguese and
# Spanish (libc-l10n's texts, which need their locales): a fresh machine
# generates neither.
missing_locales=""
for l in pt_BR es_ES; do
  if ! locale -a 2>/dev/null | grep -qix "$l\.utf-\?8"; then
    missing_locales="$missing_locales $l"
  fi
done
if [ -n "$missing_locales" ]; then
  need_root "locales not generated:$missing_locales"
  for l in $missing_locales; do
    echo "setup: generating the locale $l.UTF-8" >&2
    sed -i "s/^# *$l.UTF-8 UTF-8/$l.UTF-8 UTF-8/" /etc/locale.gen
    grep -q "^$l.UTF-8 UTF-8" /etc/locale.gen || echo "$l.UTF-8 UTF-8" >>/etc/locale.gen
  done
  locale-gen >/dev/null
fi
