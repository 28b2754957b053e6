// ZcDbBlockTableRecord.cpp: (being written)
