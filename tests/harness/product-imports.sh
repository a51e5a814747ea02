#!/bin/sh
# product-imports.sh OBJDUMP FILE...: the shipped binaries import at load time only libraries that every Windows
# has, so that they start on a machine where nothing else was installed (zlib is linked in). The print spooler's
# library and the common dialogs (which import it) are Windows' own too, but are not on the list: both are bound
# at their first call, so that a busy spooler cannot hold up the program's start. Each binary must import
# something, so a dump that lists nothing fails too.
set -eu
objdump=$1
shift
allowed='^(advapi32|comctl32|gdi32|gdiplus|imm32|kernel32|msimg32|msvcrt|ole32|oleacc|oleaut32|shell32|user32|uxtheme|version|winmm)\.dll$'
status=0
for f in "$@"; do
  names=$("$objdump" -p "$f" | sed -n 's/^[[:space:]]*DLL Name: //p' | tr 'A-Z' 'a-z')
  if [ -z "$names" ]; then
    echo "$f: no imported library found"
    status=1
    continue
  fi
  others=$(echo "$names" | grep -vE "$allowed" || true)
  if [ -n "$others" ]; then
    echo "$f imports at load time: $(echo "$others" | tr '\n' ' ')"
    status=1
  fi
done
[ "$status" = 0 ] && echo "the shipped binaries import only libraries of Windows, and neither the spooler nor the common dialogs"
exit $status
