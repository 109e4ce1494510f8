#!/bin/bash
# Feeds the same inputs to the entry points of two builds (velmo_numerics_dump
# of each) and compares the result bytes line by line. The maths library is
# the platform's: glibc's i386 and x86-64 libm differ in the last bits for
# some arguments of the transcendental functions (sinh and tanh by up to two
# units in the last place) and in the sign of some NaNs, which the engine
# refuses as results anyway. So lines of the entry points in MATHS_LIBRARY may
# differ by at most two units in the last place, or both be NaN (each kind
# reported with its count); every other line must be identical.
#   compare_builds.sh DUMP_A DUMP_B [SETS_PER_ENTRY]
set -uo pipefail
a=$1 b=$2 sets=${3:-3000}
out=${VELMO_SCRATCH_DIR:-/tmp}/numerics
mkdir -p "$out"
"$a" "$sets" > "$out/a.txt" || { echo "numerics: $a failed"; exit 1; }
"$b" "$sets" > "$out/b.txt" || { echo "numerics: $b failed"; exit 1; }
python3 - "$out/a.txt" "$out/b.txt" <<'PY'
import struct, sys
# Entry points whose value is one call of the maths library's double
# functions (or a quotient or product of one): their last bit is libm's.
MATHS_LIBRARY = set("""sin_rad cos_rad tan_rad cot_rad arcsin_rad arccos_rad arctan_rad arctan2_rad arccot_rad
sin_deg cos_deg tan_deg cot_deg arcsin_deg arccos_deg arctan_deg arccot_deg sinhyp coshyp tanhyp cothyp
f_ln f_log f_log10 f_exp f_power arsinh arcosh artanh arcoth""".split())
a = open(sys.argv[1]).read().splitlines()
b = open(sys.argv[2]).read().splitlines()
if len(a) != len(b):
    print(f"numerics: {len(a)} lines against {len(b)}"); sys.exit(1)
def double(x):
    return struct.unpack("<d", bytes.fromhex(x))[0] if len(x) == 16 else None
def libm_difference(x, y):
    dx, dy = double(x), double(y)
    if dx is None or dy is None: return None
    if dx != dx and dy != dy: return "both NaN"
    i, j = (struct.unpack("<q", bytes.fromhex(v))[0] for v in (x, y))
    if (i < 0) != (j < 0) or abs(i - j) > 2: return None
    return f"{abs(i - j)} units in the last place"
faults, libm, shown = 0, {}, 0
for la, lb in zip(a, b):
    if la == lb: continue
    name = la.split(" ", 1)[0]
    va, vb = la.rsplit(" -> ", 1), lb.rsplit(" -> ", 1)
    kind = libm_difference(va[1], vb[1]) if name in MATHS_LIBRARY and va[0] == vb[0] else None
    if kind:
        libm[(name, kind)] = libm.get((name, kind), 0) + 1
        continue
    faults += 1
    if shown < 20:
        print("DIFFERS:", la, "|", vb[1]); shown += 1
calls = {}
for line in a: calls[line.split(" ", 1)[0]] = calls.get(line.split(" ", 1)[0], 0) + 1
print(f"numerics: {len(a)} calls of {len(calls)} entry points compared; {faults} differ")
for name, kind in sorted(libm):
    print(f"  maths library: {name} {kind} in {libm[(name, kind)]} of {calls[name]} calls")
sys.exit(1 if faults else 0)
PY
