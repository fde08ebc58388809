#!/usr/bin/env bash
# setup.sh - installs what building and testing need on Debian, and the
# decimal-comma locale the number tests use. Safe to run again: it only
# acts on what is missing, and only as root.
set -euo pipefail

packages=(
  build-essential g++ clang cmake ninja-build pkg-config
  libgtest-dev libgmock-dev libbenchmark-dev libcups2-dev libxml2-dev
  cups-daemon cups-client locales libclang-rt-14-dev xz-utils
  openprinting-ppds foomatic-db-compressed-ppds
)

is_root() { [ "$(id -u)" -eq 0 ]; }

installed() {
  command -v dpkg-query >/dev/null 2>&1 &&
    dpkg-query -W -f='${Status}' "$1" 2>/dev/null | grep -q "install ok installed"
}

missing=()
for package in "${packages[@]}"; do
  installed "$package" || missing+=("$package")
done

if ((${#missing[@]})); then
  if is_root && command -v apt-get >/dev/null 2>&1; then
    echo "setup: installing ${missing[*]}"
    export DEBIAN_FRONTEND=noninteractive
    apt-get update
    apt-get install -y --no-install-recommends "${missing[@]}"
  else
    echo "setup: missing packages (run as root on Debian to install): ${missing[*]}" >&2
  fi
fi

has_locale() { locale -a 2>/dev/null | grep -qiE '^de_DE\.utf-?8$'; }

if ! has_locale; then
  if is_root && command -v localedef >/dev/null 2>&1; then
    echo "setup: generating the de_DE.UTF-8 locale"
    localedef -i de_DE -f UTF-8 de_DE.UTF-8
  else
    echo "setup: the de_DE.UTF-8 locale is missing; its tests will be skipped" >&2
  fi
fi
