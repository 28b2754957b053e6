// ZcResBuf.cpp: allocation, release, copying and building of result-buffer chains.
#include "host/rx/ZcResBuf.h"

#include <cstdarg>
#include <cstring>
#include <cwchar>

// Maps type codes to the member of resval they use, and builds, copies and frees chains on that
// basis. Each function that handles a value asks zcutRbStorage first, so the code in restype
// decides which union member is read and whether memory is owned: only strings and binary chunks
// are. Buffers start zero-filled from zcutNewRb, get their value from zcutBuildList,
// zcutRbSetString or the caller, and end in zcutRelRb. A restype must therefore not move to
// another storage class while its buffer holds an owned value.
ZcRbStorage zcutRbStorage(short t) {
  switch (t) {
    case RTREAL: case RTANG: case RTORINT: return ZcRbStorage::kReal;
    case RTPOINT: case RT3DPOINT: return ZcRbStorage::kPoint;
    case RTSHORT: return ZcRbStorage::kShort;
    case RTLONG: return ZcRbStorage::kLong;
    case RTINT64: return ZcRbStorage::kInt64;
    case RTSTR: return ZcRbStorage::kString;
    case RTENAME: case RTPICKS: return ZcRbStorage::kName;
    case RTLB: case RTLE: case RTDOTE: case RTNIL: case RTT: case RTVOID: case RTNONE: return ZcRbStorage::kNone;
    default: break;
  }
  // DXF group codes, as extended data and data lists use them.
  if (t == -1 || t == -2) return ZcRbStorage::kName;          // entity name, reference
  if (t == -3) return ZcRbStorage::kNone;                       // extended data begins
  if (t == -4) return ZcRbStorage::kString;                     // filter grouping: "<OR", "AND>" ...
  if (t >= 0 && t <= 9) return ZcRbStorage::kString;
  if (t >= 10 && t <= 39) return ZcRbStorage::kPoint;
  if (t >= 40 && t <= 59) return ZcRbStorage::kReal;
  if (t >= 60 && t <= 79) return ZcRbStorage::kShort;
  if (t >= 90 && t <= 99) return ZcRbStorage::kLong;
  if (t == 100 || t == 102 || t == 105) return ZcRbStorage::kString;
  // One range with two classes: 139 is a point, 140 a real. The 210 to 239 range below splits the
  // same way at 220.
  if (t >= 110 && t <= 149) return t < 140 ? ZcRbStorage::kPoint : ZcRbStorage::kReal;
  if (t >= 160 && t <= 169) return ZcRbStorage::kInt64;
  if (t >= 170 && t <= 179) return ZcRbStorage::kShort;
  if (t >= 210 && t <= 239) return t < 220 ? ZcRbStorage::kPoint : ZcRbStorage::kReal;
  if (t >= 270 && t <= 289) return ZcRbStorage::kShort;
  if (t >= 290 && t <= 299) return ZcRbStorage::kShort;
  if (t >= 300 && t <= 309) return ZcRbStorage::kString;
  if (t >= 310 && t <= 319) return ZcRbStorage::kBinary;
  if (t >= 320 && t <= 369) return ZcRbStorage::kName;         // handles and object ids
  if (t >= 370 && t <= 389) return ZcRbStorage::kShort;
  if (t >= 390 && t <= 399) return ZcRbStorage::kName;
  if (t >= 400 && t <= 409) return ZcRbStorage::kShort;
  if (t >= 410 && t <= 419) return ZcRbStorage::kString;
  if (t >= 420 && t <= 429) return ZcRbStorage::kLong;
  if (t >= 430 && t <= 439) return ZcRbStorage::kString;
  if (t >= 440 && t <= 459) return ZcRbStorage::kLong;
  if (t >= 460 && t <= 469) return ZcRbStorage::kReal;
  if (t >= 470 && t <= 479) return ZcRbStorage::kString;
  if (t >= 480 && t <= 481) return ZcRbStorage::kName;
  if (t == 999) return ZcRbStorage::kString;
  // Must come before the 1000 to 1009 range, which would otherwise class this code as a string.
  if (t == 1004) return ZcRbStorage::kBinary;
  if (t >= 1000 && t <= 1009) return ZcRbStorage::kString;   // 1000 text, 1001 app, 1002 brace, 1003 layer, 1005 handle
  if (t >= 1010 && t <= 1039) return ZcRbStorage::kPoint;
  if (t >= 1040 && t <= 1042) return ZcRbStorage::kReal;
  if (t == 1070) return ZcRbStorage::kShort;
  if (t == 1071) return ZcRbStorage::kLong;
  return ZcRbStorage::kNone;
}

resbuf* zcutNewRb(int restype) {
  resbuf* rb = new resbuf;
  // Zeroing makes the link and the owned pointers null, so a buffer that never got a value can be
  // released or given a string, since delete[] on null does nothing.
  std::memset(rb, 0, sizeof(resbuf));
  rb->restype = static_cast<short>(restype);
  return rb;
}

// Frees only what the buffer owns; the two name values are plain numbers, and the objects they
// refer to are left alone.
static void releaseValue(resbuf* rb) {
  switch (zcutRbStorage(rb->restype)) {
    case ZcRbStorage::kString: delete[] rb->resval.rstring; rb->resval.rstring = nullptr; break;
    case ZcRbStorage::kBinary: delete[] rb->resval.rbinary.buf; rb->resval.rbinary.buf = nullptr; break;
    default: break;
  }
}

// Reads the link before deleting the buffer that holds it. A null chain is accepted and also
// answers RTNORM. When releasing from the middle of a chain, the caller must first cut the link
// that leads to rb.
int zcutRelRb(resbuf* rb) {
  while (rb) {
    resbuf* next = rb->rbnext;
    releaseValue(rb);
    delete rb;
    rb = next;
  }
  return RTNORM;
}

// Null is turned into an empty string, so the result is never null. The count includes the
// terminator: L"_E" takes three characters. The caller owns the result until a buffer takes it
// over.
wchar_t* zcutNewString(const wchar_t* text) {
  if (!text) text = L"";
  size_t n = std::wcslen(text);
  wchar_t* copy = new wchar_t[n + 1];
  std::wmemcpy(copy, text, n + 1);
  return copy;
}

void zcutRbSetString(resbuf* rb, const wchar_t* text) {
  delete[] rb->resval.rstring;
  rb->resval.rstring = zcutNewString(text);
}

static resbuf* copyOne(const resbuf* src) {
  resbuf* rb = zcutNewRb(src->restype);
  // Copies the whole union, which is enough for plain values; for strings and chunks it leaves a
  // pointer shared with the source, so the cases below must replace it or both chains would free
  // the same memory.
  rb->resval = src->resval;
  switch (zcutRbStorage(src->restype)) {
    case ZcRbStorage::kString:
      // A null string stays null here, whereas zcutNewString would make it an empty one.
      rb->resval.rstring = src->resval.rstring ? zcutNewString(src->resval.rstring) : nullptr;
      break;
    case ZcRbStorage::kBinary:
      if (src->resval.rbinary.buf && src->resval.rbinary.clen > 0) {
        rb->resval.rbinary.buf = new char[src->resval.rbinary.clen];
        std::memcpy(rb->resval.rbinary.buf, src->resval.rbinary.buf, src->resval.rbinary.clen);
      } else {
        // A chunk with no data or a length of zero or less is normalised to null and 0.
        rb->resval.rbinary.buf = nullptr;
        rb->resval.rbinary.clen = 0;
      }
      break;
    default: break;
  }
  return rb;
}

resbuf* zcutDupRbChain(const resbuf* rb) {
  resbuf* head = nullptr;
  // tail points at the link to fill next, first head and then each new buffer's rbnext, so the
  // first element needs no special case and order is kept.
  resbuf** tail = &head;
  for (; rb; rb = rb->rbnext) {
    *tail = copyOne(rb);
    tail = &(*tail)->rbnext;
  }
  return head;
}

resbuf* zcutBuildList(int restype, ...) {
  va_list args;
  va_start(args, restype);
  resbuf* head = nullptr;
  resbuf** tail = &head;
  // Zero ends the list, so a buffer with group code 0 cannot be built here. RTLB, RTSHORT, 5,
  // RTLE, 0 gives three buffers.
  for (int type = restype; type != 0; type = va_arg(args, int)) {
    resbuf* rb = zcutNewRb(type);
    switch (zcutRbStorage(static_cast<short>(type))) {
      case ZcRbStorage::kReal: rb->resval.rreal = va_arg(args, double); break;
      case ZcRbStorage::kPoint: {
        const double* p = va_arg(args, const double*);
        rb->resval.rpoint[0] = p[0];
        rb->resval.rpoint[1] = p[1];
        // RTPOINT reads two doubles and sets z to 0; other point codes, group code 10 included,
        // need an array of three.
        rb->resval.rpoint[2] = (type == RTPOINT) ? 0.0 : p[2];
        break;
      }
      // A short travels through the variable arguments as an int, so it is read as int and then
      // narrowed.
      case ZcRbStorage::kShort: rb->resval.rint = static_cast<short>(va_arg(args, int)); break;
      case ZcRbStorage::kLong: rb->resval.rlong = va_arg(args, int32_t); break;
      case ZcRbStorage::kInt64: rb->resval.rint64 = va_arg(args, int64_t); break;
      case ZcRbStorage::kString: rb->resval.rstring = zcutNewString(va_arg(args, const wchar_t*)); break;
      case ZcRbStorage::kName: {
        const int64_t* n = va_arg(args, const int64_t*);
        rb->resval.rlname[0] = n[0];
        rb->resval.rlname[1] = n[1];
        break;
      }
      case ZcRbStorage::kBinary:
      // These take no argument, so the next one is read as a type code.
      case ZcRbStorage::kNone: break;
    }
    *tail = rb;
    tail = &rb->rbnext;
  }
  va_end(args);
  return head;
}
