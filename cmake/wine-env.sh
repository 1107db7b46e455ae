# Wine for the Windows build's tests: the 64-bit loader, quiet, no Mono or Gecko installer, no menu
# entries, and one prefix per build directory, made on first use. Sourced by wine-run.sh and the
# GUI scenarios.

export WINEARCH=win64 WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml=;winemenubuilder.exe=d"
WINE=/usr/lib/wine/wine64

# The build directory that holds a file: the nearest folder above it with a CMakeCache.txt.
build_dir_of() {
  dir=$(cd "$(dirname "$1")" && pwd)
  while [ ! -f "$dir/CMakeCache.txt" ]; do
    if [ "$dir" = / ]; then
      echo "no build directory above $1" >&2
      return 1
    fi
    dir=$(dirname "$dir")
  done
  echo "$dir"
}

# Makes $1/wine-prefix once (about 15 s) and prints its path. Windows get Wine's virtual desktop,
# so that each stays a titled X window; Wine's fonts, so that caption buttons are drawn; and a
# crash ends the program instead of opening a debugger window.
prefix_for_build() {
  prefix="$1/wine-prefix"
  (
    flock 9
    if [ ! -f "$prefix/.ready" ]; then
      rm -rf "$prefix"
      WINEPREFIX="$prefix" "$WINE" wineboot -i >/dev/null 2>&1
      cat >"$prefix/drive_c/setup.reg" <<'REG'
REGEDIT4

[HKEY_CURRENT_USER\Software\Wine\Explorer]
"Desktop"="Default"

[HKEY_CURRENT_USER\Software\Wine\Explorer\Desktops]
"Default"="1024x768"

[HKEY_CURRENT_USER\Software\Wine\WineDbg]
"ShowCrashDialog"=dword:00000000
REG
      WINEPREFIX="$prefix" "$WINE" reg import 'C:\setup.reg' >/dev/null 2>&1
      rm "$prefix/drive_c/setup.reg"
      cp /usr/share/wine/fonts/* "$prefix/drive_c/windows/Fonts/"
      WINEPREFIX="$prefix" wineserver -w
      touch "$prefix/.ready"
    fi
  ) 9>"$1/wine-prefix.lock"
  echo "$prefix"
}
