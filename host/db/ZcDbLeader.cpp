// ZcDbLeader.cpp: (being written)
