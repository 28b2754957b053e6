#!/usr/bin/python3
"""check_dxf.py FILE...: a DXF file we wrote must open in ezdxf and audit clean, and pass the checks of the
raw file that ezdxf's loader would silently repair. Exit 0 when every file passes, 1 otherwise, 2 when the
ezdxf package is missing. Run with Debian's /usr/bin/python3 (python3-ezdxf)."""
import sys

try:
    import ezdxf
except ImportError:
    print("check_dxf: python3-ezdxf is not installed")
    sys.exit(2)

NO_HANDLE = {"SECTION", "ENDSEC", "ENDTAB", "EOF", "CLASS"}
HEX = set("0123456789ABCDEF")
# Records ezdxf makes when a file lacks them: a file we write must have them all.
REQUIRED = {"LTYPE", "LAYER", "STYLE", "APPID", "DIMSTYLE", "BLOCK_RECORD", "BLOCK", "ENDBLK", "LAYOUT", "VPORT",
            "GROUP"}


def pairs(path):
    """The (line, code, value) items straight from the file."""
    with open(path, "rb") as f:
        lines = f.read().decode("utf-8").split("\n")
    if lines and lines[-1] == "":
        lines.pop()
    for i in range(0, len(lines) - 1, 2):
        yield i + 1, int(lines[i]), lines[i + 1]


def raw_problems(path):
    """What ezdxf would hide: handles, reactor placement, handle seed, thumbnail sizes, blank line ends."""
    problems, handles, seed = [], set(), None
    record, sec, prev, thumb_size, thumb, var = None, None, None, None, bytearray(), None
    for line, code, value in pairs(path):
        if value != value.rstrip(" \t\r"):
            problems.append(f"line {line + 1}: trailing blank")
        item, prev = (code, value), prev
        if code == 0:
            if record and record[1] is None and sec not in ("HEADER", "THUMBNAILIMAGE"):
                problems.append(f"line {record[0]}: {record[2]} without handle")
            record = [line, None if value not in NO_HANDLE else "-", value]
        elif code == 2 and record and record[2] == "SECTION":
            sec, record[2] = value, "SECTION " + value  # the header has 2-items too ($DIMSTYLE)
        elif sec == "HEADER":
            if code == 9:
                var = value
            elif var == "$HANDSEED" and code == 5:
                seed = int(value, 16)
        elif sec == "THUMBNAILIMAGE":
            if code == 90:
                thumb_size = int(value)
            elif code == 310:
                if len(value) > 254:
                    problems.append(f"line {line + 1}: thumbnail line longer than 254 characters")
                thumb += bytes.fromhex(value)
        elif record is not None:
            handle_code = 105 if record[2] == "DIMSTYLE" else 5
            if code == handle_code and record[1] is None:
                if not value or set(value) - HEX or value in handles:
                    problems.append(f"line {line + 1}: handle {value!r} invalid or used twice")
                handles.add(value)
                record[1] = value
            elif code == 102 and value == "{ACAD_REACTORS" and (prev is None or prev[0] != handle_code):
                problems.append(f"line {line}: reactors not right after the handle")
        prev = item
    top = max((int(h, 16) for h in handles), default=0)
    if seed is None or seed <= top:
        problems.append(f"$HANDSEED {seed} not above the largest handle {top:X}")
    if thumb_size is not None and thumb_size != len(thumb):
        problems.append(f"thumbnail: 90 says {thumb_size} bytes, the data has {len(thumb)}")
    if thumb and thumb[:4] != b"(\0\0\0":
        problems.append("thumbnail: not a bitmap without its file header")
    return problems, handles


def ezdxf_problems(path, handles):
    problems = []
    doc = ezdxf.readfile(path, errors="strict")
    auditor = doc.audit()
    problems += [f"audit error: {e.message}" for e in auditor.errors]
    problems += [f"audit fix: {e.message}" for e in auditor.fixes]
    for entity in doc.entitydb.values():
        if entity.dxf.handle not in handles and entity.dxftype() in REQUIRED:
            problems.append(f"{entity.dxftype()} {entity.dxf.handle} created on load")
    for key in ("ACAD_GROUP", "ACAD_LAYOUT", "ACAD_MLINESTYLE", "ACAD_PLOTSTYLENAME"):
        if key not in doc.rootdict or doc.rootdict[key].dxf.handle not in handles:
            problems.append(f"the root dictionary lacks {key}")
    known = {app.dxf.name.upper() for app in doc.appids}
    for entity in doc.entitydb.values():
        for app in (entity.xdata.data.keys() if entity.xdata else ()):
            if app.upper() not in known:
                problems.append(f"{entity.dxftype()} {entity.dxf.handle}: xdata of unregistered {app}")
    for name, group in doc.groups:
        for member in group:
            if group.dxf.handle not in member.get_reactors():
                problems.append(f"group {name}: member {member.dxf.handle} lacks the group reactor")
    return problems


def main(paths):
    bad = 0
    for path in paths:
        problems, handles = raw_problems(path)
        try:
            problems += ezdxf_problems(path, handles)
        except Exception as e:  # ezdxf's own errors: the file is not readable
            problems.append(f"ezdxf cannot read it: {type(e).__name__}: {e}")
        for p in problems:
            print(f"{path}: {p}")
        print(f"{path}: {'FAIL' if problems else 'OK'}")
        bad += bool(problems)
    return 1 if bad else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
