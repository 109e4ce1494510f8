#!/usr/bin/python3
"""Checks velmo's check-digit functions through the embedded engine against
independent implementations: python-stdnum (ean, isbn, issn) for the article,
book and serial numbers and the 2 of 5 code, brute force over every possible
check character for the 2 of 5, ISBN-10 and Code 39 codes.

Several thousand random texts (bare digits of every length around the codes'
lengths, digits with spaces, hyphens and letters, printable junk, Latin-1
bytes, tracking numbers and Code 39 texts) go into a table of a scratch
database declared with sql/velmo_codes.sql; one query through isql-fb
evaluates every function on every row.

Environment: FIREBIRD (the embedded engine's configuration), VELMO_SQL_DIR
(the generated scripts), VELMO_SCRATCH_DIR. Optional VELMO_ORACLE_SEED.
"""
import os
import random
import subprocess
import sys

try:
    from stdnum import ean, isbn, issn
except ImportError:
    sys.exit("python3-stdnum is missing: run scripts/setup.sh (it installs it for /usr/bin/python3)")

DIGITS = "0123456789"
CODE39 = DIGITS + "ABCDEFGHIJKLMNOPQRSTUVWXYZ-. $/+%"  # index = value
NOISE = " -x/.AZaz_*#,;"

# name, data digits, pattern ('d' = digit slot) and text before the check
ARTICLE_CODES = [
    ("gtin8", 7, "d" * 7, ""),
    ("upc12", 11, "d" * 11, ""),
    ("gtin13", 12, "d" * 12, ""),
    ("gtin14", 13, "d" * 13, ""),
    ("nve18", 17, "d" * 17, ""),
    ("isbn13", 12, "ddd-d-ddddd-ddd", "-"),
    ("isbn10", 9, "d-ddddd-ddd", "-"),
    ("issn8", 7, "dddd-ddd", ""),
]
OTHER_FUNCTIONS = ["upstncheck", "upstn", "twooffivecheck", "twooffive", "code39check", "code39"]


def fill(pattern, slot, data):
    """The data laid into the pattern; the text ends at the first empty slot."""
    out, rest = [], list(data)
    for c in pattern:
        if c != slot:
            out.append(c)
        elif rest:
            out.append(rest.pop(0))
        else:
            break
    return "".join(out)


def mod11_by_validity(digits, valid):
    """The one check character that the validator accepts (ISBN-10 and ISSN
    weigh from the right, so leading zeros change nothing)."""
    found = [c for c in DIGITS + "X" if valid(digits + c)]
    assert len(found) == 1, (digits, found)
    return found[0]


def gs1_by_brute_force(digits):
    """The one digit c for which digits + c has a weighted sum (1, 3, 1, ...
    from the check digit) divisible by 10."""
    found = [c for c in DIGITS
             if sum(int(d) * (1 if i % 2 == 0 else 3) for i, d in enumerate(reversed(digits + c))) % 10 == 0]
    assert len(found) == 1
    return found[0]


def check_character(name, digits):
    if name == "isbn10":
        c = mod11_by_validity(digits.rjust(9, "0"), isbn.is_valid)
    elif name == "issn8":
        c = issn.calc_check_digit(digits.rjust(7, "0"))
        assert issn.is_valid(digits.rjust(7, "0") + c)
    else:
        c = ean.calc_check_digit(digits)
        if name == "isbn13" and len(digits) == 12 and digits[:3] in ("978", "979"):
            assert isbn.is_valid(digits + c)
        elif len(digits) + 1 in (8, 12, 13, 14):
            assert ean.is_valid(digits + c)
    return c


def expected(text):
    """Every function's result on `text` (bytes as a Latin-1 str), as the
    query below renders it."""
    digits = "".join(c for c in text if c in DIGITS)
    out = []
    for name, data, pattern, before in ARTICLE_CODES:
        taken = digits[:data]
        c = check_character(name, taken)
        out.append(fill(pattern, "d", taken) + before + c)
        out.append("10" if c == "X" else c)

    ups = text[2:] if text.startswith("1Z") else text
    ups = "".join(c for c in ups if c in DIGITS or "A" <= c <= "Z")[:15]
    ups_sum = sum((int(c) if c in DIGITS else (ord(c) - ord("A") + 2) % 10) * (1 + i % 2) for i, c in enumerate(ups))
    ups_check = str(-ups_sum % 10)
    out += [ups_check, "1Z " + fill("cccccc cc ccccccc", "c", ups) + ups_check]

    two_of_five = gs1_by_brute_force(digits)
    assert two_of_five == ean.calc_check_digit(digits)
    out += [two_of_five, digits + two_of_five]

    kept = "".join(c for c in text if c in CODE39)
    total = sum(CODE39.index(c) for c in kept)
    code39 = [c for c in CODE39 if (total - CODE39.index(c)) % 43 == 0]
    assert len(code39) == 1
    out += [code39[0], kept + code39[0]]
    return out


def random_texts(rng):
    texts = ["", "abc", "1Z", "1z", " 1Z", "-", "X", "*HELLO*", "\xb2\xb3\xb9", "0" * 40, "9" * 40]
    for _ in range(4000):
        kind = rng.randrange(8)
        n = rng.randrange(0, 22)
        digits = "".join(rng.choice(DIGITS) for _ in range(n))
        if kind == 0:  # bare digits, too few, exact, with a check digit, too many
            texts.append(digits)
        elif kind == 1:  # ISBN-13 prefixes, so the ISBN validator sees them too
            texts.append(rng.choice(["978", "979"]) + digits[:10])
        elif kind == 2:  # digits broken up by spaces, hyphens and letters
            texts.append("".join(c + (rng.choice(NOISE) if rng.random() < 0.4 else "") for c in digits))
        elif kind == 3:  # printable ASCII junk with some digits
            texts.append("".join(chr(rng.randrange(32, 127)) for _ in range(rng.randrange(0, 40))))
        elif kind == 4:  # Latin-1 bytes, including the superscript digits
            texts.append("".join(chr(rng.choice([rng.randrange(128, 256), ord(rng.choice(DIGITS))]))
                                 for _ in range(rng.randrange(0, 30))))
        elif kind == 5:  # tracking numbers, some with a broken prefix
            body = "".join(rng.choice(DIGITS + "ABCDEFGHIJKLMNOPQRSTUVWXYZ") for _ in range(rng.randrange(0, 20)))
            texts.append(rng.choice(["1Z", "1Z ", "1z", " 1Z", ""]) + body)
        else:  # Code 39 texts with lower case and start/stop marks
            texts.append("".join(rng.choice(CODE39 + "ab*") for _ in range(rng.randrange(0, 40))))
    return texts


def isql(db, script, *args):
    run = subprocess.run(["isql-fb", "-q", "-b", "-user", "SYSDBA", *args, db], input=script.encode("latin-1"),
                         capture_output=True)
    if run.returncode != 0 or run.stderr:
        sys.exit("isql-fb failed: " + run.stderr.decode("latin-1", "replace")[:2000])
    return run.stdout.decode("latin-1")


def main():
    seed = int(os.environ.get("VELMO_ORACLE_SEED", "20090128"))
    rng = random.Random(seed)
    texts = random_texts(rng)
    scratch = os.path.join(os.environ["VELMO_SCRATCH_DIR"], "stdnum_oracle")
    os.makedirs(scratch, exist_ok=True)
    db = os.path.join(scratch, "codes.fdb")
    if os.path.exists(db):
        os.remove(db)
    subprocess.run(["isql-fb", "-q", "-b"], check=True,
                   input=f"CREATE DATABASE '{db}' USER 'SYSDBA' DEFAULT CHARACTER SET ISO8859_1;".encode())
    isql(db, "", "-i", os.path.join(os.environ["VELMO_SQL_DIR"], "velmo_codes.sql"))

    script = ["CREATE TABLE t (id INTEGER, s VARCHAR(100) CHARACTER SET ISO8859_1);", "COMMIT;"]
    for i, text in enumerate(texts):
        literal = "_ISO8859_1 x'" + text.encode("latin-1").hex() + "'" if text else "''"
        script.append(f"INSERT INTO t VALUES ({i}, {literal});")
    columns = []
    for name, *_ in ARTICLE_CODES:
        columns += [name, name + "check"]
    columns += OTHER_FUNCTIONS
    row = " || '|' || ".join(f"COALESCE({f}(s), '<null>')" for f in columns)
    script += ["COMMIT;", "SET HEADING OFF;",
               f"SELECT CAST('#' || id || '|' || {row} || '|' AS VARCHAR(2000)) FROM t ORDER BY id;"]
    output = isql(db, "\n".join(script) + "\n")

    rows = [line.rstrip() for line in output.splitlines() if line.startswith("#")]
    if len(rows) != len(texts):
        sys.exit(f"expected {len(texts)} rows, isql-fb printed {len(rows)}:\n{output[:2000]}")
    failures = 0
    for line in rows:
        fields = line[1:].split("|")
        i = int(fields[0])
        got, want = fields[1:1 + len(columns)], expected(texts[i])
        for name, g, w in zip(columns, got, want):
            if g != w:
                failures += 1
                if failures <= 20:
                    print(f"{name}({texts[i]!r}) gave {g!r}, expected {w!r}")
    print(f"{len(texts)} texts x {len(columns)} functions compared, {failures} mismatches (seed {seed})")
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
