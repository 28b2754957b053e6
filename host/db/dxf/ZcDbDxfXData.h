// ZcDbDxfXData.h: extended data in drawing files: the (1001 application, 1000-1071 items) groups that end an
// object's record, to and from the result-buffer chains objects keep.
#pragma once

#include "host/rx/ZcResBuf.h"

class ZcDbDxfFiler;
class ZcDbDxfTokenizer;
class ZcDbObject;

// Writes every application's data of `obj` (points as code, code+10, code+20).
void zcdbDxfWriteXData(ZcDbDxfFiler& filer, const ZcDbObject& obj);
// Reads the extended data that starts at the next item (1001) up to the next record (code 0) into a chain
// (null when there is none; the caller releases it). Codes outside extended data are skipped. False on a
// malformed value, with the error in the tokenizer.
bool zcdbDxfReadXData(ZcDbDxfTokenizer& in, resbuf*& chain);
