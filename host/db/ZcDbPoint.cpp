// ZcDbPoint.cpp: (being written)
