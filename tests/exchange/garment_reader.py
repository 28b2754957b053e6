#!/usr/bin/env python3
"""An outside reader of pattern DXF files with a grade-rule file beside them, written apart from the
system's own reader: ezdxf opens and audits the DXF, the pieces are rebuilt from the numbered layers and the
rule file, and every size's boundary is printed point by point ("boundary PIECE SIZE INDEX X Y")."""
import math
import os
import re
import sys

import ezdxf


def read_rul(path):
    sizes, sample, rules, current = [], None, {}, None
    values = []
    with open(path, encoding="ascii") as f:
        for raw in f:
            line = raw.strip()
            key, _, value = line.partition(":")
            if line.upper() == "END":
                break
            if key.strip().upper() == "RULE":
                if current is not None:
                    rules[current] = values
                current, values = int(value.split()[-1]), []
            elif current is not None:
                values += [float(v) for v in line.replace(",", " ").split()]
            elif key.strip().upper() == "SIZE LIST":
                sizes = value.split()
            elif key.strip().upper() == "SAMPLE SIZE":
                sample = value.strip()
    if current is not None:
        rules[current] = values
    return sizes, sample, {n: list(zip(v[0::2], v[1::2])) for n, v in rules.items()}


def rebuild(points, marks, sizes, rules):
    """Points with a rule move by it; the others by their share of the length between the ruled points
    on either side (the boundary is closed)."""
    n = len(points)
    ruled = [None] * n
    for i, p in enumerate(points):
        for place, rule in marks:
            if abs(place[0] - p[0]) <= 0.005 and abs(place[1] - p[1]) <= 0.005:
                ruled[i] = rules[rule]
                break
    marked = [i for i in range(n) if ruled[i] is not None]
    seg = [math.dist(points[i], points[(i + 1) % n]) for i in range(n)]
    out = {s: [None] * n for s in range(len(sizes))}
    for i in range(n):
        if ruled[i] is not None:
            deltas = ruled[i]
        elif not marked:
            deltas = [(0.0, 0.0)] * len(sizes)
        else:
            a = max([m for m in marked if m < i], default=marked[-1])
            b = min([m for m in marked if m > i], default=marked[0])
            along = lambda f, t: sum(seg[k % n] for k in range(f, t if t > f else t + n))
            whole = along(a, b)
            share = along(a, i) / whole if whole > 0 else 0.0
            deltas = [(da[0] + (db[0] - da[0]) * share, da[1] + (db[1] - da[1]) * share)
                      for da, db in zip(ruled[a], ruled[b])]
        for s, d in enumerate(deltas):
            out[s][i] = (points[i][0] + d[0], points[i][1] + d[1])
    return out


def main(path):
    doc = ezdxf.readfile(path)
    auditor = doc.audit()
    print("audit errors", len(auditor.errors))
    print("version", doc.dxfversion)
    print("layers", " ".join(sorted(l.dxf.name for l in doc.layers if l.dxf.name not in ("0", "Defpoints", "DEFPOINTS"))))
    for e in doc.modelspace():
        if e.dxftype() == "TEXT":
            print("text", e.dxf.text)
    rul = os.path.splitext(path)[0] + ".rul"
    sizes, sample, rules = read_rul(rul)
    for block in doc.blocks:
        if block.name.startswith("*"):
            continue
        name, boundary, marks = None, None, []
        for e in block:
            layer = e.dxf.layer
            if e.dxftype() == "TEXT":
                text = e.dxf.text
                print("text", text)
                m = re.match(r"#\s*(\d+)$", text.strip())
                if m and layer in ("2", "3"):
                    marks.append(((e.dxf.insert.x, e.dxf.insert.y), int(m.group(1))))
                elif text.lower().startswith("piece name:"):
                    name = text.split(":", 1)[1].strip()
            elif e.dxftype() == "POLYLINE" and layer == "1":
                boundary = [(v.dxf.location.x, v.dxf.location.y) for v in e.vertices]
        if name is None or boundary is None:
            continue
        for s, pts in rebuild(boundary, marks, sizes, rules).items():
            for i, p in enumerate(pts):
                print("boundary", name, sizes[s], i, "%.4f" % p[0], "%.4f" % p[1])


if __name__ == "__main__":
    main(sys.argv[1])
