# The imports in `objdump -p` output of a PE file, one "dll function" line
# each, the DLL's name in lower case (the import table spells it as the
# linker found it: KERNEL32.dll, msvcrt.dll).
/^[[:space:]]*DLL Name:/ { dll = tolower($3); next }
/^[[:space:]]*$/ { dll = "" }
dll != "" && $1 ~ /^[0-9a-f]+$/ && NF >= 3 { print dll, $3 }
