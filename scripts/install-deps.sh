#!/usr/bin/env bash
# Installs what Pruneway needs on Debian 12: `build` for building and running the Linux program,
# `all` (the default) for building every preset and running every test. Does nothing when all is
# there; needs root only when something is missing.
set -euo pipefail

build_packages=(cmake ninja-build g++ googletest libgtk-3-dev)
test_packages=(
  libgtest-dev python3-fusepy fuse3
  g++-mingw-w64-x86-64-posix g++-mingw-w64-i686-posix mingw-w64-tools wine wine64 fonts-wine locales
  xvfb xdotool x11-utils imagemagick openbox fonts-liberation fonts-dejavu-core python3-xlib
  dbus at-spi2-core python3-pyatspi
  clang libclang-rt-14-dev
  dpkg-dev lintian desktop-file-utils appstream msitools wixl
)

case "${1:-all}" in
  build) packages=("${build_packages[@]}") ;;
  all) packages=("${build_packages[@]}" "${test_packages[@]}") ;;
  *)
    echo "usage: $0 [build|all]" >&2
    exit 2
    ;;
esac

missing=()
for package in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q 'install ok installed' || missing+=("$package")
done
[ ${#missing[@]} -eq 0 ] && exit 0

if [ "$(id -u)" -ne 0 ]; then
  echo "Missing packages: ${missing[*]}" >&2
  echo "Run this as root (or: sudo apt-get install ${missing[*]})." >&2
  exit 1
fi
export DEBIAN_FRONTEND=noninteractive
apt-get update -qq
# With their recommended packages, as everything was tried: Wine's X11 driver loads several of
# them at run time.
apt-get install -y -qq "${missing[@]}"
