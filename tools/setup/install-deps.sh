#!/bin/bash
# Installs what the project needs and is missing: the Debian packages listed in
# debian-packages.txt (with the i386 architecture for 32-bit Wine) and the cs_CZ.UTF-8 locale.
# Runs as root, or as a normal user through sudo. Does nothing (and asks no mirror) when all is there.
set -euo pipefail

here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
locale_name=cs_CZ.UTF-8

as_root() {
  if [ "$(id -u)" -eq 0 ]; then
    "$@"
  elif command -v sudo >/dev/null; then
    sudo "$@"
  else
    echo "install-deps: root or sudo is needed to run: $*" >&2
    exit 1
  fi
}

package_list() {
  sed -e 's/#.*//' -e 's/[[:space:]]//g' "$here/debian-packages.txt" | grep -v '^$'
}

is_installed() {
  [ "$(dpkg-query -W -f='${db:Status-Abbrev}' "$1" 2>/dev/null)" = "ii " ]
}

has_locale() {
  locale -a 2>/dev/null | grep -qix 'cs_CZ\.utf-\?8'
}

install_packages() {
  local missing=() p
  for p in $(package_list); do
    is_installed "$p" || missing+=("$p")
  done
  [ ${#missing[@]} -eq 0 ] && return 0
  echo "install-deps: installing ${missing[*]}"
  if ! dpkg --print-foreign-architectures | grep -qx i386; then
    as_root dpkg --add-architecture i386
  fi
  as_root env DEBIAN_FRONTEND=noninteractive apt-get update -q
  as_root env DEBIAN_FRONTEND=noninteractive apt-get install -y -q "${missing[@]}" </dev/null
}

install_locale() {
  has_locale && return 0
  echo "install-deps: generating the $locale_name locale"
  if [ -f /etc/locale.gen ] && grep -q "^# *$locale_name UTF-8" /etc/locale.gen; then
    as_root sed -i "s/^# *\($locale_name UTF-8\)/\1/" /etc/locale.gen
  elif ! grep -qs "^$locale_name UTF-8" /etc/locale.gen; then
    echo "$locale_name UTF-8" | as_root tee -a /etc/locale.gen >/dev/null
  fi
  as_root locale-gen
}

install_packages
install_locale
