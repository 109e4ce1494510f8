"""Answers calls of the UTF-8 twins with Python's own str operations.

Each input line is a call: the function's name, then its arguments separated
by tabs, texts as hex of their bytes (prefixed t:) and integers in decimal.
Each output line is the answer: a text as hex of its UTF-8 bytes (t:), an
integer in decimal, or NULL. Texts are decoded with
bytes.decode('utf-8', 'replace'), so every malformed sequence is one U+FFFD.
"""
import re
import sys

LIMIT = 8191                    # characters of a twin's result
WHITESPACE = ' \t\n\v\f\r'      # what the 8-bit functions count as whitespace


def text(s):
    return s[:LIMIT]


def mid(s, start, count):
    if start < 0 or count <= 0 or start >= len(s):
        return ''
    return s[start:start + count]


def strstuff(s, start, count, insert):
    keep = len(s) if start > len(s) else (0 if start <= 0 else start - 1)
    resume = min(keep + max(count, 0), len(s))
    return s[:keep] + insert + s[resume:]


def cycled(fill, count, from_end):
    many = fill * (count // len(fill) + 2)
    return many[-count:] if from_end else many[:count]


def pad(s, fill, length, side):
    missing = length - len(s)
    if missing <= 0 or not fill:
        return s
    if side == 'left':
        return cycled(fill, missing, True) + s
    if side == 'right':
        return s + cycled(fill, missing, False)
    left = missing - missing // 2
    return cycled(fill, left, False) + s + cycled(fill, missing // 2, False)


def character(code):
    if code <= 0 or code > 0x10FFFF or 0xD800 <= code <= 0xDFFF:
        return ''
    return chr(code)


def words(s):
    return re.findall('[^' + re.escape(WHITESPACE) + ']+', s)


def wordnum(s, n, delimiters, fields):
    if n < 1:
        return ''
    if fields:
        pieces = re.split('[' + re.escape(delimiters) + ']', s) if delimiters else [s]
    else:
        pieces = [p for p in re.split('[' + re.escape(delimiters) + ']+', s) if p] if delimiters else ([s] if s else [])
    return pieces[n - 1] if n <= len(pieces) else ''


CALLS = {
    'stringlength': lambda s: len(s),
    'ord': lambda s: ord(s[0]) if s else 0,
    'character': character,
    'strofchar': lambda s, n: text(s[0] * n) if s and n > 0 else '',
    'strrepeat': lambda s, n: text(s * n) if n > 0 else '',
    'left': lambda s, n: s[:n] if n > 0 else '',
    'right': lambda s, n: s[-n:] if n > 0 else '',
    'mid': lambda s, a, c: mid(s, a, c),
    'mid1': lambda s, a, c: mid(s, a - 1, c),
    'strcopy': lambda s, a, c: mid(s, a, c),
    'strstuff': lambda s, a, c, x: text(strstuff(s, a, c, x)),
    'strrm': lambda s, p: None if not s else (s if p < 0 or p >= len(s) else s[:p] + s[p + 1:]),
    'ltrim': lambda s: s.lstrip(WHITESPACE),
    'rtrim': lambda s: s.rstrip(WHITESPACE),
    'lrtrim': lambda s: s.strip(WHITESPACE),
    'stripstring': lambda s, chars: ''.join(c for c in s if c not in chars),
    'stripstringhold': lambda s, chars: ''.join(c for c in s if c in chars),
    'padleft': lambda s, f, n: text(pad(s, f, n, 'left')),
    'r_padleft': lambda s, n, f: text(pad(s, f, n, 'left')),
    'padright': lambda s, f, n: text(pad(s, f, n, 'right')),
    'r_padright': lambda s, n, f: text(pad(s, f, n, 'right')),
    'padcenter': lambda s, f, n: text(pad(s, f, n, 'centre')),
    'substr': lambda s, p: s.find(p),
    'substrnull': lambda s, p: None if s.find(p) < 0 else s.find(p),
    'strsub': lambda p, s: s.find(p),
    'strsubnull': lambda p, s: None if s.find(p) < 0 else s.find(p),
    'strpos': lambda p, s: s.find(p) + 1,
    'stringcount': lambda s, p: None if not s or not p else s.count(p),
    'replace': lambda s, p, r: s if not p else text(s.replace(p, r)),
    'wordcount': lambda s: len(words(s)),
    'wordnum': wordnum,
}


def argument(field):
    if field.startswith('t:'):
        return bytes.fromhex(field[2:]).decode('utf-8', 'replace')
    return int(field)


def answer(value):
    if value is None:
        return 'NULL'
    if isinstance(value, str):
        return 't:' + value[:LIMIT].encode('utf-8').hex()
    return str(value)


for line in sys.stdin:
    fields = line.rstrip('\n').split('\t')
    print(answer(CALLS[fields[0]](*[argument(f) for f in fields[1:]])))
