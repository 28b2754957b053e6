// Kroja_About_cmd.cpp: the version line, made of the product words.
#include "module/Kroja_About_cmd.h"

#include "module/Product.h"
#include "toolkit/Printer.h"

void Kroja_About_cmd::Execute() {
  CString line = CString(L"\n") + kProductWord + L" Module: " + kProductWord + L" Version: " + kVersion +
                 L" released: " + kReleaseDate + L" . ";
  PrintText(line);
}
