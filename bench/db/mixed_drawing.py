#!/usr/bin/python3
"""mixed_drawing.py OUT.dxf [ENTITIES]: writes, with python3-ezdxf, a model drawing of ENTITIES (100,000 by
default) mixed entities as a marker or graded drawing holds them: lines, circles, arcs, bulged polylines,
fit-point splines, texts and block references with an attribute, laid out on a square field."""
import math
import sys

import ezdxf


def make(path, count):
    doc = ezdxf.new("R2010")
    block = doc.blocks.new("GRADEPOINT")
    block.add_line((-1, 0), (1, 0))
    block.add_attdef("NR", (0, 0), dxfattribs={"height": 1.0})
    doc.layers.add("^M")
    doc.layers.add("M'")
    msp = doc.modelspace()
    side = int(math.sqrt(count)) + 1
    for i in range(count):
        x, y = (i % side) * 10.0, (i // side) * 10.0
        layer = {"layer": "^M" if i % 3 else "M'"}
        kind = i % 20
        if kind < 6:
            msp.add_line((x, y), (x + 7.25, y + 3.5), dxfattribs=layer)
        elif kind < 8:
            msp.add_circle((x + 4, y + 4), 3.5, dxfattribs=layer)
        elif kind < 11:
            msp.add_arc((x + 4, y + 4), 4.5, 15.0, 160.0, dxfattribs=layer)
        elif kind < 14:
            points = [(x + k, y + (k % 2) * 2.0, 0, 0, 0.5 if k == 2 else 0.0) for k in range(6)]
            msp.add_lwpolyline(points, format="xyseb", dxfattribs=layer)
        elif kind < 17:
            msp.add_spline([(x + 2 * k, y + (1.5 if k % 2 else -0.5)) for k in range(5)], dxfattribs=layer)
        elif kind < 18:
            msp.add_text(f"T{i}", height=2.5, dxfattribs=dict(layer, insert=(x, y)))
        else:
            ref = msp.add_blockref("GRADEPOINT", (x, y), dxfattribs=layer)
            ref.add_auto_attribs({"NR": str(i)})
    doc.saveas(path)


if __name__ == "__main__":
    if len(sys.argv) not in (2, 3):
        sys.exit(__doc__)
    make(sys.argv[1], int(sys.argv[2]) if len(sys.argv) == 3 else 100_000)
