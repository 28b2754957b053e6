// ZcDbRegion.cpp: (being written)
