#!/bin/sh
# product-imports.sh OBJDUMP FILE...: none of the shipped binaries imports the print spooler's library or the
# common dialogs (which import it) when it loads; both are bound at their first call, so that a busy spooler
# cannot hold up the program's start. Each binary must import something, so a dump that lists nothing fails too.
set -eu
objdump=$1
shift
status=0
for f in "$@"; do
  names=$("$objdump" -p "$f" | sed -n 's/^[[:space:]]*DLL Name: //p' | tr 'A-Z' 'a-z')
  if [ -z "$names" ]; then
    echo "$f: no imported library found"
    status=1
  elif echo "$names" | grep -qE '^(winspool\.drv|comdlg32\.dll)$'; then
    echo "$f imports at load time: $(echo "$names" | grep -E '^(winspool\.drv|comdlg32\.dll)$' | tr '\n' ' ')"
    status=1
  fi
done
[ "$status" = 0 ] && echo "no shipped binary imports the spooler or the common dialogs at load time"
exit $status
