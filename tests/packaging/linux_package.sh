#!/usr/bin/env bash
# The Linux release as users and distributions receive it.
#   linux_package.sh deb BUILD_DIR VERSION           the .deb: lintian, desktop and AppStream
#                                                     validators, the MIME type, conffile, links
#   linux_package.sh user_install BUILD_DIR VERSION  `cmake --install` under a prefix of one's own
set -euo pipefail

check=$1
build=$(realpath "$2")
version=$3

work=$(mktemp -d "${TMPDIR:-/tmp}/pruneway-package.XXXXXX")
trap 'rm -rf "$work"' EXIT

fail() {
  echo "FAIL: $*" >&2
  exit 1
}
expect_equal() {
  [ "$2" = "$3" ] || fail "$1: '$2', expected '$3'"
}
need() {
  command -v "$1" >/dev/null || fail "$1 is not installed (scripts/install-deps.sh all)"
}

# Tags left on purpose, each with its reason:
# - binary-has-unneeded-section .comment: cpack strips symbols only; the section names the
#   compiler and weighs a few hundred bytes.
# - hardening-no-fortify-functions: built with _FORTIFY_SOURCE=2, but every read and copy of the
#   program goes into a buffer whose size the compiler cannot see, so no call needs a check.
# - spelling-error-in-binary sucessfully: the wording of the Repair PRW message is the program's
#   own, kept letter for letter.
# - spelling-error-in-binary mor: no such word is in the program; the compiler writes a short text
#   such as " more" as immediate operands, and lintian reads its first four bytes as a word.
readonly ACCEPTED_TAGS='^I: pruneway: (binary-has-unneeded-section \.comment |hardening-no-fortify-functions \[usr/lib/pruneway/pruneway\]|spelling-error-in-binary (sucessfully successfully|mor more) )'

check_deb() {
  need lintian
  need desktop-file-validate
  need appstreamcli
  need update-mime-database
  cpack --config "$build/CPackConfig.cmake" -G DEB -B "$work/out" >/dev/null
  local deb
  deb=$(ls "$work"/out/pruneway_*.deb)
  expect_equal "package file" "$(basename "$deb")" "pruneway_${version}_amd64.deb"

  lintian --fail-on none --display-info --pedantic --tag-display-limit 0 "$deb" >"$work/lintian" ||
    fail "lintian could not check the package"
  cat "$work/lintian"
  if grep -E '^[A-Z]: ' "$work/lintian" | grep -vE "$ACCEPTED_TAGS"; then
    fail "lintian reports the tags above"
  fi

  # The program carries its C++ runtime and the desktop module uses the program's: the package
  # asks for no shared one.
  if dpkg-deb -f "$deb" Depends Recommends | grep -E 'libstdc\+\+|libgcc-s'; then
    fail "the package asks for a shared C++ runtime"
  fi

  local root=$work/root
  dpkg-deb -x "$deb" "$root"
  dpkg-deb -e "$deb" "$work/control"

  # The keyword file is configuration: a conffile in /etc, reached through a link beside the program.
  expect_equal "conffiles" "$(cat "$work/control/conffiles")" /etc/pruneway/default.prw
  expect_equal "keyword file link" "$(readlink "$root/usr/lib/pruneway/default.prw")" /etc/pruneway/default.prw
  cmp -s "$root/etc/pruneway/default.prw" "$build/default.prw" || fail "/etc/pruneway/default.prw is not the build's"
  expect_equal "program link" "$(readlink "$root/usr/bin/pruneway")" ../lib/pruneway/pruneway

  # The changelog names this version, the copyright file the licence, the man page the program.
  zcat "$root/usr/share/doc/pruneway/changelog.gz" | head -1 | grep -q "^pruneway ($version) " ||
    fail "the changelog's latest entry is not $version: add one to packaging/debian/changelog.in"
  grep -q '^License: Expat$' "$root/usr/share/doc/pruneway/copyright" || fail "copyright names no licence"
  zcat "$root/usr/share/man/man1/pruneway.1.gz" | grep -q "^\.TH PRUNEWAY 1 .*Pruneway $version" ||
    fail "the man page does not carry version $version"

  desktop-file-validate "$root/usr/share/applications/pruneway.desktop" || fail "desktop-file-validate"
  local entry=$root/usr/share/applications/pruneway.desktop
  grep -qx 'MimeType=text/x-vb6-project;text/x-vb6-group;' "$entry" ||
    fail "the desktop entry does not open VB6 projects and groups: $(grep MimeType "$entry")"
  # Opened from a file manager, the results stay on screen until the user closes them.
  grep -qx 'Exec=pruneway --show-results /b %F' "$entry" || fail "the entry runs $(grep Exec "$entry")"
  appstreamcli validate --no-net --pedantic "$root"/usr/share/metainfo/*.metainfo.xml >"$work/appstream" 2>&1 ||
    { cat "$work/appstream"; fail "appstreamcli validate"; }
  cat "$work/appstream"
  appstreamcli validate-tree --no-net "$root" >"$work/appstream-tree" 2>&1 ||
    { cat "$work/appstream-tree"; fail "appstreamcli validate-tree"; }

  # The MIME database built from the package alone maps *.vbp and *.vbg (any case) to their
  # types, each with a comment of its own for the file manager to show.
  update-mime-database "$root/usr/share/mime"
  local type glob
  for type in text/x-vb6-project:vbp text/x-vb6-group:vbg; do
    glob=${type##*:}
    type=${type%:*}
    grep -qx "[0-9]*:$type:\\*\\.$glob" "$root/usr/share/mime/globs2" ||
      fail "no *.$glob glob in the MIME database: $(cat "$root/usr/share/mime/globs2")"
  done
  grep -q '<comment>Visual Basic 6 project group</comment>' "$root/usr/share/mime/text/x-vb6-group.xml" ||
    fail "the group type has no comment of its own"
}

# An install under a prefix of one's own: the program finds the keyword file in <prefix>/etc
# through the link beside it, and converts with the keywords written there.
check_user_install() {
  local prefix=$work/prefix
  cmake --install "$build" --prefix "$prefix" >/dev/null
  expect_equal "keyword file link" "$(readlink "$prefix/lib/pruneway/default.prw")" \
    ../../etc/pruneway/default.prw
  cmp -s "$prefix/etc/pruneway/default.prw" "$build/default.prw" || fail "etc/pruneway/default.prw is not the build's"
  [ -f "$prefix/share/man/man1/pruneway.1.gz" ] || fail "no man page under the prefix"

  printf 'Name\r\n' >"$prefix/etc/pruneway/default.prw"
  mkdir -p "$work/config/PRW"
  printf '[Program]\nVB=novb\n' >"$work/config/PRW/settings.ini"
  printf 'Type=Exe\r\nName="App"\r\nRetained=0\r\n' >"$work/App.vbp"
  env -u DISPLAY -u WAYLAND_DISPLAY XDG_CONFIG_HOME="$work/config" \
    "$prefix/bin/pruneway" "$work/App.vbp" </dev/null >"$work/out.txt" 2>&1 ||
    fail "the installed program failed: $(cat "$work/out.txt")"
  cmp -s "$work/App.vbp" <(printf 'Type=Exe\r\nRetained=0\r\n') ||
    fail "not converted with the installed keywords: $(od -c "$work/App.vbp")"
}

"check_$check"
echo "package check $check passed"
