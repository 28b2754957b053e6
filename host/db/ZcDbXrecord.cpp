// ZcDbXrecord.cpp: Xrecord data chains and their file items.
#include "host/db/ZcDbXrecord.h"

#include "host/db/ZcDbDatabase.h"
#include "host/db/ZcDbEntityNames.h"
#include "host/db/dxf/ZcDbDxfFiler.h"

// Holds a chain of typed result buffers and carries it to and from a file. The storage kind that
// zcutRbStorage gives for a group code decides which member of the value union is used, so
// writing, reading, checking and id translation all agree on it. Entity names become handles in
// the file and ids again on reading.
ZCRX_DEFINE_MEMBERS(ZcDbXrecord, ZcDbObject, L"XRECORD")

Zcad::ErrorStatus ZcDbXrecord::rbChain(resbuf** chain) const {
  if (!chain) return Zcad::eInvalidInput;
  *chain = m_data.duplicate();
  return Zcad::eOk;
}

// The whole chain is checked before anything is replaced, so one bad code, such as 1000, leaves
// the old data in place.
Zcad::ErrorStatus ZcDbXrecord::setFromRbChain(const resbuf* chain) {
  for (const resbuf* rb = chain; rb; rb = rb->rbnext)
    if (rb->restype <= 0 || rb->restype >= 1000 || zcutRbStorage(rb->restype) == ZcRbStorage::kNone)
      return Zcad::eInvalidResBuf;
  assertWriteEnabled();
  m_data.reset(zcutDupRbChain(chain));
  return Zcad::eOk;
}

// Writes one result buffer as a file item by the storage of its code (shared with extended data).
void zcdbWriteRbItem(ZcDbDxfFiler* f, const resbuf* rb) {
  short c = rb->restype;
  const ads_u_val& v = rb->resval;
  switch (zcutRbStorage(c)) {
    case ZcRbStorage::kReal: f->writeDouble(c, v.rreal); break;
    case ZcRbStorage::kPoint: f->writePoint(c, v.rpoint[0], v.rpoint[1], v.rpoint[2]); break;
    case ZcRbStorage::kShort:
      // Codes 290 to 299 are held as shorts but written as booleans: a 2 under code 290 goes out
      // as true.
      if (c >= 290 && c <= 299) f->writeBool(c, v.rint != 0);
      else f->writeInt16(c, v.rint);
      break;
    case ZcRbStorage::kLong: f->writeInt32(c, v.rlong); break;
    case ZcRbStorage::kInt64: f->writeInt64(c, v.rint64); break;
    // A null string is written as an empty one, so the item itself is not lost.
    case ZcRbStorage::kString: f->writeString(c, v.rstring ? v.rstring : L""); break;
    case ZcRbStorage::kName: {
      ZcDbObjectId id;
      zcdbGetObjectId(id, v.rlname);
      f->writeHandle(c, id.handle().value());
      break;
    }
    case ZcRbStorage::kBinary: f->writeBinary(c, v.rbinary.buf, size_t(v.rbinary.clen)); break;
    case ZcRbStorage::kNone: break;
  }
}

// Reads one file item into a new result buffer (null for a code no buffer can hold).
resbuf* zcdbReadRbItem(ZcDbDxfFiler* f, const ZcDbDxfItem& it) {
  short c = static_cast<short>(it.code);
  ZcRbStorage storage = zcutRbStorage(c);
  // Tested before the buffer is allocated, so there is nothing to release on this path.
  if (storage == ZcRbStorage::kNone) return nullptr;
  resbuf* rb = zcutNewRb(c);
  ads_u_val& v = rb->resval;
  switch (storage) {
    case ZcRbStorage::kReal: v.rreal = f->asDouble(it); break;
    case ZcRbStorage::kPoint: f->readPoint(it, v.rpoint[0], v.rpoint[1], v.rpoint[2]); break;
    case ZcRbStorage::kShort: v.rint = static_cast<short>(f->asInt16(it)); break;
    case ZcRbStorage::kLong: v.rlong = f->asInt32(it); break;
    case ZcRbStorage::kInt64: v.rint64 = f->asInt64(it); break;
    case ZcRbStorage::kString: zcutRbSetString(rb, f->asString(it).c_str()); break;
    case ZcRbStorage::kName: {
      // The handle may name an object that comes later in the file, so an id is created for it
      // now. Without a database the name is made from a null id.
      ZcDbObjectId id = f->database() ? f->database()->idForHandle(f->asHandle(it), /*create=*/true) : ZcDbObjectId();
      zcdbGetAdsName(v.rlname, id);
      break;
    }
    case ZcRbStorage::kBinary: {
      std::vector<std::uint8_t> bytes;
      f->appendBinary(it, bytes);
      v.rbinary.clen = static_cast<int32_t>(bytes.size());
      v.rbinary.buf = new char[bytes.size() + 1];
      if (!bytes.empty()) std::copy(bytes.begin(), bytes.end(), v.rbinary.buf);
      break;
    }
    case ZcRbStorage::kNone: break;
  }
  return rb;
}

Zcad::ErrorStatus ZcDbXrecord::dxfOutFields(ZcDbDxfFiler* f) const {
  f->writeString(100, L"AcDbXrecord");
  f->writeInt16(280, m_mergeStyle);
  for (const resbuf* rb = m_data.head(); rb; rb = rb->rbnext) zcdbWriteRbItem(f, rb);
  return Zcad::eOk;
}

Zcad::ErrorStatus ZcDbXrecord::dxfInFields(ZcDbDxfFiler* f) {
  f->atSubclassData("AcDbXrecord");
  m_data.reset(nullptr);
  ZcDbDxfItem it;
  bool first = true;
  while (f->next(it)) {
    // Only the very first item can be the merge style, since 280 is also a valid data code. With
    // 280 = 1 followed by 280 = 5, the style becomes 1 and the 5 joins the data.
    if (first && it.code == 280) {
      m_mergeStyle = f->asInt16(it);
      first = false;
      continue;
    }
    first = false;
    if (resbuf* rb = zcdbReadRbItem(f, it)) m_data.append(rb);
  }
  return f->status();
}

void ZcDbXrecord::translateIds(const ZcDbIdTranslator& xlate) {
  ZcDbObject::translateIds(xlate);
  for (resbuf* rb = m_data.head(); rb; rb = rb->rbnext) {
    if (zcutRbStorage(rb->restype) != ZcRbStorage::kName) continue;
    ZcDbObjectId id;
    zcdbGetObjectId(id, rb->resval.rlname);
    // Names that give no id are left untouched; the others are rewritten in place, so the chain
    // keeps its length and order.
    if (!id.isNull()) zcdbGetAdsName(rb->resval.rlname, xlate(id));
  }
}
