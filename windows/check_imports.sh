#!/usr/bin/env bash
# Checks Brushwatch.asi's import table: exactly the nine host operations from
# ScriptHookRDR2.dll under their decorated names, and otherwise only Windows
# system DLLs, so the game folder needs no MinGW runtime DLL.
#
# usage: check_imports.sh OBJDUMP PLUGIN
set -euo pipefail

objdump=$1
plugin=$2

# The names the real host exports, written out on their own rather than read
# from the .def file the import library is made from.
expected_host_imports=$(sort <<'NAMES'
?scriptRegister@@YAXPEAUHINSTANCE__@@P6AXXZ@Z
?scriptUnregister@@YAXPEAUHINSTANCE__@@@Z
?keyboardHandlerRegister@@YAXP6AXKGEHHHH@Z@Z
?keyboardHandlerUnregister@@YAXP6AXKGEHHHH@Z@Z
?scriptWait@@YAXK@Z
?nativeInit@@YAX_K@Z
?nativePush64@@YAX_K@Z
?nativeCall@@YAPEA_KXZ
?worldGetAllPeds@@YAHPEAHH@Z
NAMES
)
# Present on every Windows the game runs on.
system_dlls="KERNEL32.dll msvcrt.dll USER32.dll ADVAPI32.dll"

table=$("$objdump" -p "$plugin")
# "DLL Name: X" starts a DLL's block; its imports are the lines "<hint> <ordinal> <name>".
imports=$(awk '/DLL Name:/ { dll = $3; next }
               /^[[:space:]]*$/ { dll = ""; next }
               dll != "" && NF == 3 && $2 ~ /^[0-9]+$/ { print dll, $3 }' <<<"$table")
dlls=$(grep -o 'DLL Name: .*' <<<"$table" | cut -d' ' -f3 | sort -u)

status=0
host_imports=$(awk '$1 == "ScriptHookRDR2.dll" { print $2 }' <<<"$imports" | sort)
if [ "$host_imports" != "$expected_host_imports" ]; then
    echo "FAIL: imports from ScriptHookRDR2.dll differ from the host's nine decorated names:"
    diff <(echo "$expected_host_imports") <(echo "$host_imports") || true
    status=1
fi
for dll in $dlls; do
    if [ "$dll" != ScriptHookRDR2.dll ] && ! grep -qiw -- "$dll" <<<"$system_dlls"; then
        echo "FAIL: imports from $dll, which is not a Windows system DLL"
        status=1
    fi
done
if [ $status -eq 0 ]; then
    echo "PASS: $(wc -l <<<"$host_imports") host imports; other DLLs: $(grep -v ScriptHookRDR2 <<<"$dlls" | tr '\n' ' ')"
fi
exit $status
