// ZcDbText.cpp: (being written)
