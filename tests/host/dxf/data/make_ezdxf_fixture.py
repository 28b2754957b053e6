#!/usr/bin/python3
"""Writes ezdxf-drawing.dxf: a drawing made by another program (python3-ezdxf), for the reader's tests.
Run from this folder; the file is committed, so the tests need no python."""
import ezdxf

doc = ezdxf.new("R2010", setup=False)
doc.header["$INSUNITS"] = 4
doc.appids.new("KrojaPart")
doc.layers.add("^M", color=1)
msp = doc.modelspace()
line = msp.add_line((0, 0), (100, 50), dxfattribs={"layer": "^M"})
line.set_xdata("KrojaPart", [(1000, "Front"), (1070, 3), (1040, 2.5)])
msp.add_circle((10, 10), 5)
msp.add_arc((20, 0), 7, 10, 170)
msp.add_lwpolyline([(0, 0, 0, 0, 0.5), (10, 0), (10, 10)], format="xyseb", close=True)
msp.add_spline([(0, 0), (10, 5), (20, -3), (35, 1)])
msp.add_polyline2d([(0, 0), (5, 5), (10, 0)])  # a heavy polyline: VERTEX records and SEQEND
msp.add_text("Zażółć", dxfattribs={"height": 2.5}).set_placement((5, 5))
block = doc.blocks.new("GradePoint", base_point=(1, 2))
block.add_line((-1, 0), (1, 0))
block.add_attdef("NR", (0, 0), dxfattribs={"height": 1})
ref = msp.add_blockref("GradePoint", (50, 50))
ref.add_attrib("NR", "7", (50, 50))
group = doc.groups.new("Front|0")
group.extend([line])
xrecords = doc.rootdict.add_new_dict("Kroja")
record = xrecords.add_xrecord("Front")
record.reset([(1, "Front"), (70, 2)])
doc.saveas("ezdxf-drawing.dxf")
