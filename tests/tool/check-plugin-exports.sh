#!/usr/bin/env bash
# Checks the built plug-in: it exports main and nothing else, and (Windows)
# it is a PE32 image that imports only system DLLs the host always has.
#   check-plugin-exports.sh PLUGIN elf|pe OBJDUMP_OR_NM
set -euo pipefail
plugin=$1 kind=$2 tool=$3
fail() { echo "FAIL: $*" >&2; exit 1; }

case "$kind" in
  elf)
    exports=$("$tool" -D --defined-only "$plugin" | awk '{print $3}' | sort -u | paste -sd' ')
    [ "$exports" = main ] || fail "dynamic symbols defined: '$exports', expected 'main'"
    ;;
  pe)
    dump=$("$tool" -p "$plugin")
    grep -q 'file format pei-i386' <<<"$dump" || fail "not a PE32 (pei-i386) image"
    # The names of the export table, between its heading and the next blank line.
    exports=$(awk '/\[Ordinal\/Name Pointer\] Table/ {on=1; next} on && NF==0 {on=0} on {print $NF}' \
      <<<"$dump" | paste -sd' ')
    [ "$exports" = main ] || fail "exports: '$exports', expected 'main'"
    imports=$(awk '/DLL Name:/ {print toupper($3)}' <<<"$dump" | sort -u | paste -sd' ')
    for dll in $imports; do
      case "$dll" in
        KERNEL32.DLL | USER32.DLL | MSVCRT.DLL) ;;
        *) fail "imports $dll (allowed: KERNEL32, USER32, msvcrt)" ;;
      esac
    done
    ;;
  *) fail "unknown kind $kind" ;;
esac
echo "ok: $plugin exports main alone"
