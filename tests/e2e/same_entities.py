#!/usr/bin/python3
"""same_entities.py OPENED.dxf SAVED.dxf: compares, entity by entity and by handle, the model space of a
drawing with the model space of the same drawing saved again: kind, layer and the geometry each kind
holds. Prints one line per difference, then "compared N"."""
import math
import sys

import ezdxf


def close(a, b, tol=1e-9):
    if isinstance(a, (int, float)) and isinstance(b, (int, float)):
        return math.isclose(a, b, rel_tol=tol, abs_tol=tol)
    if isinstance(a, (list, tuple)) and isinstance(b, (list, tuple)):
        return len(a) == len(b) and all(close(x, y, tol) for x, y in zip(a, b))
    return a == b


def vec(v):
    return [round(c, 12) for c in v]


def spline_path(e):
    # The curve itself, however it is stored (fit points alone or with its control points).
    return [vec(p) for p in e.construction_tool().approximate(24)]


def facts(e):
    kind = e.dxftype()
    f = {"kind": kind, "layer": e.dxf.layer}
    if kind == "LINE":
        f.update(start=vec(e.dxf.start), end=vec(e.dxf.end))
    elif kind == "CIRCLE":
        f.update(center=vec(e.dxf.center), radius=e.dxf.radius)
    elif kind == "ARC":
        f.update(center=vec(e.dxf.center), radius=e.dxf.radius, start=e.dxf.start_angle % 360, end=e.dxf.end_angle % 360)
    elif kind == "LWPOLYLINE":
        f.update(points=[list(p) for p in e.get_points("xyb")], closed=e.closed)
    elif kind == "SPLINE":
        f.update(path=spline_path(e), fit=[vec(p) for p in e.fit_points])
    elif kind == "TEXT":
        f.update(text=e.dxf.text, insert=vec(e.dxf.insert), height=e.dxf.height)
    elif kind == "INSERT":
        f.update(block=e.dxf.name, insert=vec(e.dxf.insert),
                 attribs=[(a.dxf.tag, a.dxf.text, vec(a.dxf.insert)) for a in e.attribs])
    return f


def main(opened, saved):
    before = ezdxf.readfile(opened).modelspace()
    after = {e.dxf.handle: e for e in ezdxf.readfile(saved).modelspace()}
    count = 0
    for e in before:
        count += 1
        twin = after.pop(e.dxf.handle, None)
        if twin is None:
            print("missing", e.dxf.handle, e.dxftype())
            continue
        a, b = facts(e), facts(twin)
        for key in a:
            if not close(a[key], b.get(key), 1e-7 if key == "path" else 1e-9):
                print("differs", e.dxf.handle, e.dxftype(), key, a[key], b.get(key))
    for handle, e in after.items():
        print("added", handle, e.dxftype())
    print("compared", count)


if __name__ == "__main__":
    if len(sys.argv) != 3:
        sys.exit(__doc__)
    main(sys.argv[1], sys.argv[2])
