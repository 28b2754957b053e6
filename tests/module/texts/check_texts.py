# check_texts.py: checks the module's string tables (resources/strings/*.txt) against each other and the README list.
# Usage: python3 check_texts.py [STRINGS_DIR]; prints one line per problem and exits 1 when there is any.
import os
import re
import sys

# One printf conversion as the module's formats use them (wide formats: %s is a wide string).
_CONVERSION = re.compile(
    r"%(?:%|[-+ #0]*(?:\d+|\*)?(?:\.(?:\d+|\*))?(?:hh|h|ll|l|L|I64|z|j|t)?[diouxXeEfFgGaAcCsSp])")
_ESCAPES = {"n": "\n", "t": "\t", "\\": "\\"}
_LINE = re.compile(r"^([0-9]+)\t(.*)$", re.S)
_KEYWORD_FORBIDDEN = re.compile(r"\s")


def decode(escaped):
    """The text of an escaped TEXT field, or raises ValueError for a backslash sequence the format lacks."""
    out, i = [], 0
    while i < len(escaped):
        ch = escaped[i]
        if ch != "\\":
            out.append(ch)
            i += 1
            continue
        nxt = escaped[i + 1] if i + 1 < len(escaped) else ""
        if nxt not in _ESCAPES:
            raise ValueError("unknown escape \\" + nxt)
        out.append(_ESCAPES[nxt])
        i += 2
    return "".join(out)


def placeholders(text):
    """The printf conversions of a text in order ("%%" is not one); raises ValueError for a stray "%"."""
    found, i = [], 0
    while True:
        i = text.find("%", i)
        if i < 0:
            return found
        m = _CONVERSION.match(text, i)
        if not m:
            raise ValueError("stray '%' at column " + str(i + 1))
        if m.group(0) != "%%":
            found.append(m.group(0))
        i = m.end()


def parse_table(data):
    """(texts by number, problems) of the raw bytes of one string table."""
    texts, problems, last = {}, [], None
    if data.startswith(b"\xef\xbb\xbf"):
        problems.append("starts with a byte-order mark")
        data = data[3:]
    try:
        content = data.decode("utf-8")
    except UnicodeDecodeError as e:
        return texts, ["not UTF-8: " + str(e)]
    if content and not content.endswith("\n"):
        problems.append("last line has no line end")
    lines = content.split("\n")
    if lines[-1] == "":
        lines.pop()
    for row, line in enumerate(lines, start=1):
        where = "line %d: " % row
        if line.endswith("\r"):
            problems.append(where + "carriage return")
            line = line[:-1]
        if line.startswith("#"):
            continue
        m = _LINE.match(line)
        if not m:
            problems.append(where + ("empty line" if not line else "not NUMBER<TAB>TEXT"))
            continue
        number, escaped = int(m.group(1)), m.group(2)
        if "\t" in escaped:
            problems.append(where + "raw tab in the text")
        try:
            text = decode(escaped)
            placeholders(text)
        except ValueError as e:
            problems.append(where + str(e))
            continue
        if not text.strip():
            problems.append(where + "empty text")
        if number in texts:
            problems.append(where + "number %d appears twice" % number)
        elif last is not None and number < last:
            problems.append(where + "number %d comes after %d" % (number, last))
        texts[number] = text
        last = number if last is None else max(last, number)
    return texts, problems


def parse_readme(content):
    """Rows of the README number table: number -> (kind, placeholders, sets)."""
    rows = {}
    for line in content.splitlines():
        cells = [c.strip() for c in line.strip().strip("|").split("|")]
        if len(cells) < 4 or not cells[0].isdigit():
            continue
        sets = [s.strip() for s in cells[3].split(",") if s.strip()]
        rows[int(cells[0])] = (cells[1], cells[2].split(), sets)
    return rows


def abbreviation(keyword):
    """What a user types for a keyword: its capitals and digits, or the whole word when it has no capitals or
    only capitals (the host's keyword matching)."""
    caps = "".join(c for c in keyword if c.isupper() or c.isdigit())
    return keyword.upper() if not caps or len(caps) == len(keyword) else caps


def _edge_blanks(text):
    return (text[:1].isspace(), text[-1:].isspace())


def compare(tables, readme):
    """Problems between the parsed tables {language: texts} and the README rows."""
    problems = []
    for lang, texts in tables.items():
        for n in sorted(set(readme) - set(texts)):
            problems.append("%s: %d is listed but has no text" % (lang, n))
        for n in sorted(set(texts) - set(readme)):
            problems.append("%s: %d is not in the README list" % (lang, n))
    numbers = sorted(set(readme).intersection(*[set(t) for t in tables.values()]))
    members = {}
    for n in numbers:
        kind, wanted, sets = readme[n]
        edges = {}
        for lang, texts in tables.items():
            text = texts[n]
            got = placeholders(text)
            if got != wanted:
                problems.append("%s: %d has placeholders %s, the list says %s" % (lang, n, got, wanted))
            if kind == "keyword" and (_KEYWORD_FORBIDDEN.search(text) or text.startswith("_")):
                problems.append("%s: keyword %d %r must be one word without a leading '_'" % (lang, n, text))
            edges[lang] = _edge_blanks(text)
            for s in sets:
                members.setdefault((lang, s), []).append((n, text, kind))
        if len(set(edges.values())) > 1:
            problems.append("%d: the languages differ in the blanks at the ends (%s)" % (n, edges))
    for (lang, s), entries in sorted(members.items()):
        seen, shortcuts = {}, {}
        for n, text, kind in entries:
            key = text.casefold()
            if key in seen:
                problems.append("%s: %d and %d of set %s have the same text %r" % (lang, seen[key], n, s, text))
            seen[key] = n
            if kind != "keyword":
                continue
            short = abbreviation(text)
            if short in shortcuts:
                problems.append("%s: keywords %d and %d of set %s share the shortcut %r"
                                % (lang, shortcuts[short], n, s, short))
            shortcuts[short] = n
    return problems


def check_dir(strings_dir, languages=("pl", "en")):
    """All problems of the tables and the README list in one folder."""
    problems, tables = [], {}
    for lang in languages:
        with open(os.path.join(strings_dir, lang + ".txt"), "rb") as f:
            texts, found = parse_table(f.read())
        tables[lang] = texts
        problems += ["%s.txt %s" % (lang, p) for p in found]
    with open(os.path.join(strings_dir, "README.md"), encoding="utf-8") as f:
        readme = parse_readme(f.read())
    if not readme:
        problems.append("README.md has no number table")
    return problems + compare(tables, readme)


if __name__ == "__main__":
    here = os.path.dirname(os.path.abspath(__file__))
    folder = sys.argv[1] if len(sys.argv) > 1 else os.path.join(here, "..", "..", "..", "resources", "strings")
    found = check_dir(folder)
    for p in found:
        print(p)
    sys.exit(1 if found else 0)
