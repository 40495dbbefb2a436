#!/bin/sh
# Dorvane.exe's protections, as MinGW-w64's objdump reads them: the shipped
# program (BUILD_DIR/Dorvane, stripped) asks the loader for address space
# randomisation, high-entropy included, and for data that cannot run
# (DYNAMIC_BASE, HIGH_ENTROPY_VA, NX_COMPAT), and needs no libssp-0.dll; the
# program as built (BUILD_DIR/ui, its symbols kept) has functions that check
# their stack guard, calling __stack_chk_fail when it was overwritten, and the
# guard seeded at start-up, as -fstack-protector-strong and MinGW-w64's own
# runtime give it.
# Usage: protection-test.sh BUILD_DIR
set -eu
build=$1
objdump=x86_64-w64-mingw32-objdump
shipped=$build/Dorvane/Dorvane.exe
built=$build/ui/Dorvane.exe
status=0
fail() {
    echo "FAIL: $*" >&2
    status=1
}

headers=$("$objdump" -p "$shipped")
for flag in DYNAMIC_BASE HIGH_ENTROPY_VA NX_COMPAT; do
    printf '%s\n' "$headers" | grep -qx "[[:space:]]*$flag" || fail "the shipped Dorvane.exe does not ask for $flag"
done
dlls=$(printf '%s\n' "$headers" | sed -n 's/^[[:space:]]*DLL Name: //p' | tr '\n' ' ')
case " $dlls" in
    *" libssp"*) fail "the shipped Dorvane.exe needs GCC's libssp: $dlls" ;;
esac

checks=$("$objdump" -d "$built" | grep -c 'call .*<__stack_chk_fail>' || true)
[ "$checks" -gt 0 ] || fail "no function of Dorvane.exe checks its stack guard (no call of __stack_chk_fail)"
# MinGW-w64's guard, and the constructor that seeds it, linked from libmingwex.
x86_64-w64-mingw32-nm "$built" | grep -q ' B __stack_chk_guard$' ||
    fail "Dorvane.exe has no __stack_chk_guard of its own"

[ "$status" -ne 0 ] ||
    echo "ok: Dorvane.exe asks for ASLR (high-entropy) and NX, needs no libssp, and $checks calls of __stack_chk_fail guard its functions' stacks"
exit "$status"
