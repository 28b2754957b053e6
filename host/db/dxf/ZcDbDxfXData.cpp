// ZcDbDxfXData.cpp: extended data items, typed by their codes' storage classes.
// Reading builds the chain as items arrive: nothing in the file says how long it will be.
#include "host/db/dxf/ZcDbDxfXData.h"

#include <cstring>
#include <vector>

#include "host/db/ZcDbObject.h"
#include "host/db/dxf/ZcDbDxfFiler.h"
#include "host/db/dxf/ZcDbDxfTokenizer.h"

namespace {

void writeItem(ZcDbDxfFiler& filer, const resbuf* rb) {
  int code = rb->restype;
  switch (zcutRbStorage(rb->restype)) {
    case ZcRbStorage::kString:
      filer.writeString(code, rb->resval.rstring ? rb->resval.rstring : L"");
      break;
    case ZcRbStorage::kPoint:
      filer.writePoint(code, rb->resval.rpoint[0], rb->resval.rpoint[1], rb->resval.rpoint[2]);
      break;
    case ZcRbStorage::kReal:
      filer.writeDouble(code, rb->resval.rreal);
      break;
    case ZcRbStorage::kShort:
      filer.writeInt16(code, rb->resval.rint);
      break;
    case ZcRbStorage::kLong:
      filer.writeInt32(code, rb->resval.rlong);
      break;
    case ZcRbStorage::kBinary:
      filer.writeBinary(code, rb->resval.rbinary.buf,
                        static_cast<std::size_t>(std::max(0, rb->resval.rbinary.clen)));
      break;
    default:
      break;  // nothing else belongs in extended data
  }
}

// Reads one item's value into a new buffer of its code; null for a code extended data cannot hold.
resbuf* readItem(ZcDbDxfFiler& filer, const ZcDbDxfItem& item) {
  if (item.code < 1000 || item.code > 1071) return nullptr;
  ZcRbStorage storage = zcutRbStorage(static_cast<short>(item.code));
  if (storage == ZcRbStorage::kNone) return nullptr;
  // y and z items belong to the point before them; alone they are not understood.
  if (storage == ZcRbStorage::kPoint && item.code >= 1020) return nullptr;
  resbuf* rb = zcutNewRb(item.code);
  switch (storage) {
    case ZcRbStorage::kString:
      zcutRbSetString(rb, filer.asString(item).c_str());
      break;
    case ZcRbStorage::kPoint:
      filer.readPoint(item, rb->resval.rpoint[0], rb->resval.rpoint[1], rb->resval.rpoint[2]);
      break;
    case ZcRbStorage::kReal:
      rb->resval.rreal = filer.asDouble(item);
      break;
    case ZcRbStorage::kShort:
      rb->resval.rint = static_cast<short>(filer.asInt16(item));
      break;
    case ZcRbStorage::kLong:
      rb->resval.rlong = filer.asInt32(item);
      break;
    case ZcRbStorage::kBinary: {
      std::vector<std::uint8_t> bytes;
      filer.appendBinary(item, bytes);
      rb->resval.rbinary.clen = static_cast<std::int32_t>(bytes.size());
      rb->resval.rbinary.buf = new char[bytes.size() ? bytes.size() : 1];
      if (!bytes.empty()) std::memcpy(rb->resval.rbinary.buf, bytes.data(), bytes.size());
      break;
    }
    default:
      break;
  }
  return rb;
}

}  // namespace

void zcdbDxfWriteXData(ZcDbDxfFiler& filer, const ZcDbObject& obj) {
  for (const auto& [app, chain] : obj.xDataEntries()) {
    filer.writeString(1001, app);
    for (const resbuf* rb = chain.head(); rb; rb = rb->rbnext) writeItem(filer, rb);
  }
}

bool zcdbDxfReadXData(ZcDbDxfTokenizer& in, resbuf*& chain) {
  chain = nullptr;
  resbuf** tail = &chain;
  ZcDbDxfFiler filer(in);
  ZcDbDxfItem item;
  for (;;) {
    const ZcDbDxfItem* ahead = in.peek();
    if (!ahead || ahead->code == 0) break;
    in.next(item);
    resbuf* rb = item.code == 1001 ? zcutNewRb(1001) : readItem(filer, item);
    if (item.code == 1001) zcutRbSetString(rb, filer.asString(item).c_str());
    if (filer.status() != Zcad::eOk) {
      if (rb) zcutRelRb(rb);
      break;
    }
    // Items before the first application name have nowhere to go.
    if (rb && (chain || rb->restype == 1001)) {
      *tail = rb;
      tail = &rb->rbnext;
    } else if (rb) {
      zcutRelRb(rb);
    }
  }
  if (filer.status() != Zcad::eOk || in.failed()) {
    if (chain) zcutRelRb(chain);
    chain = nullptr;
    return false;
  }
  return true;
}
