// ZcDbCloning.cpp: (being written)
