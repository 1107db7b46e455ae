#!/bin/sh
# Fails when a program imports a DLL that Windows does not bring along.
# Usage: system_dlls_only.sh OBJDUMP PROGRAM
set -eu
imports=$("$1" -p "$2" | sed -n 's/^\tDLL Name: //p' | tr 'A-Z' 'a-z')
[ -n "$imports" ] || { echo "no imports read from $2" >&2; exit 1; }
status=0
for dll in $imports; do
  case $dll in
    advapi32.dll | comctl32.dll | comdlg32.dll | gdi32.dll | kernel32.dll | msvcrt.dll | \
      ole32.dll | oleacc.dll | oleaut32.dll | shell32.dll | user32.dll | version.dll) ;;
    *) echo "$2 imports $dll, which is not a system DLL" >&2; status=1 ;;
  esac
done
exit $status
