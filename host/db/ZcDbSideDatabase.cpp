// ZcDbSideDatabase.cpp: (being written)
