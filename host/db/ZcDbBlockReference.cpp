// ZcDbBlockReference.cpp: (being written)
