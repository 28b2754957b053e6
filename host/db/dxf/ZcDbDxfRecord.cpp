// ZcDbDxfRecord.cpp: the frame every record of the file shares: handle, reactors, extension dictionary,
// owner, then the object's own data, then its extended data — written and read in that order.
#include <algorithm>

#include "host/db/ZcDbSymbolTables.h"
#include "host/db/dxf/ZcDbDxfSections.h"
#include "host/db/dxf/ZcDbDxfText.h"
#include "host/db/dxf/ZcDbDxfXData.h"

namespace {

// Whether a reference still leads to an object that will be in the file.
bool isLive(const ZcDbObjectId& id) { return id.isValid() && !id.isErased(); }

std::string_view trimmed(std::string_view s) {
  while (!s.empty() && s.back() == ' ') s.remove_suffix(1);
  while (!s.empty() && s.front() == ' ') s.remove_prefix(1);
  return s;
}

// Reads the items of one application group after its "102 {NAME" item up to "102 }".
void readAppGroup(ZcDbDxfInContext& ctx, ZcDbDxfFiler& filer, std::string_view name,
                  ZcDbDxfRecordHead& head) {
  ZcDbDxfItem item;
  for (;;) {
    const ZcDbDxfItem* ahead = ctx.in.peek();
    if (!ahead || ahead->code == 0) return;  // an unclosed group ends with its record
    ctx.in.next(item);
    if (item.code == 102) return;
    if (name == "{ACAD_REACTORS" && item.code == 330) {
      if (std::uint64_t h = filer.asHandle(item)) head.reactors.push_back(h);
    } else if (name == "{ACAD_XDICTIONARY" && item.code == 360) {
      head.extensionDictionary = filer.asHandle(item);
    }
  }
}

}  // namespace

void zcdbDxfReadRecordHead(ZcDbDxfInContext& ctx, ZcDbDxfFiler& filer, std::wstring_view name,
                           ZcDbDxfRecordHead& head) {
  int handleCode = name == L"DIMSTYLE" ? 105 : 5;
  bool haveHandle = false, haveOwner = false;
  ZcDbDxfItem item;
  for (;;) {
    const ZcDbDxfItem* ahead = ctx.in.peek();
    if (!ahead) return;
    if (ahead->code == handleCode && !haveHandle) {
      ctx.in.next(item);
      head.handle = filer.asHandle(item);
      haveHandle = true;
    } else if (ahead->code == 102 && !trimmed(ahead->text).empty() && trimmed(ahead->text).front() == '{') {
      ctx.in.next(item);
      readAppGroup(ctx, filer, trimmed(item.text), head);
    } else if (ahead->code == 330 && !haveOwner) {
      ctx.in.next(item);
      head.owner = filer.asHandle(item);
      haveOwner = true;
    } else {
      return;
    }
    if (filer.status() != Zcad::eOk) return;
  }
}

std::wstring_view zcdbDxfRecordName(const ZcDbObject& obj) {
  if (const auto* raw = ZcDbDxfRawObject::cast(&obj)) return raw->recordName();
  return obj.dxfName();
}

void zcdbDxfWriteRecord(ZcDbDxfOutContext& ctx, const ZcDbObject& obj, std::wstring_view name,
                        std::wstring_view tableName) {
  ZcDbDxfWriter& out = ctx.out;
  out.writeWide(0, name);
  if (!tableName.empty()) out.writeWide(2, tableName);
  out.writeHandle(name == L"DIMSTYLE" ? 105 : 5, obj.handle().value());
  const ZcDbObjectIdArray& reactors = obj.persistentReactors();
  if (std::any_of(reactors.begin(), reactors.end(), isLive)) {
    out.writeUtf8(102, "{ACAD_REACTORS");
    for (const ZcDbObjectId& r : reactors)
      if (isLive(r)) out.writeHandle(330, r.handle().value());
    out.writeUtf8(102, "}");
  }
  if (isLive(obj.extensionDictionary())) {
    out.writeUtf8(102, "{ACAD_XDICTIONARY");
    out.writeHandle(360, obj.extensionDictionary().handle().value());
    out.writeUtf8(102, "}");
  }
  ZcDbObjectId owner = obj.ownerId();
  out.writeHandle(330, owner.isValid() ? owner.handle().value() : 0);
  Zcad::ErrorStatus es = obj.dxfOutFields(&ctx.filer);
  if (es != Zcad::eOk && ctx.status == Zcad::eOk) {
    ctx.status = es;
    ctx.error = L"the " + std::wstring(name) + L" record " + obj.handle().text() + L" could not be written";
  }
  zcdbDxfWriteXData(ctx.filer, obj);
}

void zcdbDxfSkipRecord(ZcDbDxfTokenizer& in) {
  ZcDbDxfItem item;
  for (const ZcDbDxfItem* ahead = in.peek(); ahead && ahead->code != 0; ahead = in.peek()) in.next(item);
}

bool zcdbDxfReadRecord(ZcDbDxfInContext& ctx, std::wstring_view name, ZcDbDxfRawObject::Section section,
                       std::unique_ptr<ZcDbObject>& obj, ZcDbDxfRecordHead& head) {
  head = ZcDbDxfRecordHead();
  head.line = ctx.in.line();
  ZcDbDxfFiler filer(ctx.in, &ctx.db);
  zcdbDxfReadRecordHead(ctx, filer, name, head);
  if (!ctx.ok()) return false;
  if (!obj) obj = zcdbDxfNewObject(name);
  if (!obj) {
    if (section == ZcDbDxfRawObject::Section::kBlocks) {
      // An entity of a kind the database does not know: blocks and layouts must hold only entities.
      ++ctx.skippedRecords;
      zcdbDxfSkipRecord(ctx.in);
      return ctx.ok();
    }
    obj = std::make_unique<ZcDbDxfRawObject>(std::wstring(name), section);
  }
  Zcad::ErrorStatus es = obj->dxfInFields(&filer);
  if (!ctx.ok()) return false;
  if (es != Zcad::eOk)
    return ctx.fail(head.line, L"the " + std::wstring(name) + L" record cannot be read (status " +
                                   std::to_wstring(es) + L")");
  // Data of subclasses the object's class does not read stays behind: skip it.
  ZcDbDxfItem item;
  for (const ZcDbDxfItem* ahead = ctx.in.peek(); ahead && ahead->code != 0 && ahead->code != 1001;
       ahead = ctx.in.peek())
    ctx.in.next(item);
  if (ctx.in.peek() && ctx.in.peek()->code == 1001) {
    resbuf* xdata = nullptr;
    if (!zcdbDxfReadXData(ctx.in, xdata)) return false;
    if (xdata) {
      // Applications the file forgot to register are registered, so the data keeps its meaning.
      for (const resbuf* rb = xdata; rb; rb = rb->rbnext)
        if (rb->restype == 1001 && rb->resval.rstring && rb->resval.rstring[0])
          ctx.xdataApps.insert(rb->resval.rstring);
      obj->setXData(xdata);
      zcutRelRb(xdata);
    }
  }
  return ctx.ok();
}

ZcDbObjectId zcdbDxfAddRecord(ZcDbDxfInContext& ctx, std::unique_ptr<ZcDbObject> obj,
                              const ZcDbDxfRecordHead& head, std::uint64_t defaultOwner) {
  ZcDbObjectIdArray reactors;
  for (std::uint64_t r : head.reactors) reactors.append(ctx.db.idForHandle(r, /*create=*/true));
  obj->setReactors(reactors);
  if (head.extensionDictionary)
    obj->setExtensionDictionary(ctx.db.idForHandle(head.extensionDictionary, /*create=*/true));
  std::uint64_t owner = head.owner ? head.owner : defaultOwner;
  ZcDbObjectId ownerId = ctx.db.idForHandle(owner, /*create=*/true);
  ZcDbObjectId id;
  if (head.handle != 0 &&
      ctx.db.addObjectWithHandle(obj.get(), ZcDbHandle(head.handle), ownerId, &id) == Zcad::eOk) {
    obj.release();
    ctx.largestHandle = std::max(ctx.largestHandle, head.handle);
    return id;
  }
  // No handle (older files), or one taken twice: a new one, free among those seen so far.
  if (ctx.db.addObjectWithHandle(obj.get(), ZcDbHandle(), ownerId, &id) != Zcad::eOk) return ZcDbObjectId();
  obj.release();
  ctx.largestHandle = std::max(ctx.largestHandle, id.handle().value());
  return id;
}
