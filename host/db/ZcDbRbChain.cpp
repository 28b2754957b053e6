// ZcDbRbChain.cpp: appending to and comparing owned result-buffer chains.
#include "host/db/ZcDbRbChain.h"

#include <cstring>
#include <cwchar>

void ZcDbRbChain::append(resbuf* tail) {
  resbuf** at = &m_head;
  while (*at) at = &(*at)->rbnext;
  *at = tail;
}

static bool sameValue(const resbuf* a, const resbuf* b) {
  switch (zcutRbStorage(a->restype)) {
    case ZcRbStorage::kReal: return a->resval.rreal == b->resval.rreal;
    case ZcRbStorage::kPoint:
      return std::memcmp(a->resval.rpoint, b->resval.rpoint, sizeof(ads_point)) == 0;
    case ZcRbStorage::kShort: return a->resval.rint == b->resval.rint;
    case ZcRbStorage::kLong: return a->resval.rlong == b->resval.rlong;
    case ZcRbStorage::kInt64: return a->resval.rint64 == b->resval.rint64;
    case ZcRbStorage::kString: {
      const wchar_t* x = a->resval.rstring ? a->resval.rstring : L"";
      const wchar_t* y = b->resval.rstring ? b->resval.rstring : L"";
      return std::wcscmp(x, y) == 0;
    }
    case ZcRbStorage::kName: return a->resval.rlname[0] == b->resval.rlname[0];
    case ZcRbStorage::kBinary:
      return a->resval.rbinary.clen == b->resval.rbinary.clen &&
             (a->resval.rbinary.clen == 0 ||
              std::memcmp(a->resval.rbinary.buf, b->resval.rbinary.buf, size_t(a->resval.rbinary.clen)) == 0);
    case ZcRbStorage::kNone: return true;
  }
  return false;
}

bool zcdbRbChainsEqual(const resbuf* a, const resbuf* b) {
  for (; a && b; a = a->rbnext, b = b->rbnext)
    if (a->restype != b->restype || !sameValue(a, b)) return false;
  return a == nullptr && b == nullptr;
}
