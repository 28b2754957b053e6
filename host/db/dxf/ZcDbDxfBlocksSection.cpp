// ZcDbDxfBlocksSection.cpp: the BLOCKS and ENTITIES sections: each block between its BLOCK and ENDBLK
// records, model space entities in ENTITIES, complex entities followed by their parts and SEQEND.
#include "host/db/ZcDbBlockTableRecord.h"
#include "host/db/ZcDbEntity.h"
#include "host/db/dxf/ZcDbDxfSections.h"

namespace {

// Writes and reads blocks with their entities. Writing walks the block table, puts each block's
// entities between its two markers, and leaves those of model space to the ENTITIES section.
// Reading finds or makes the block record for a BLOCK, copies the header data to it, then lets
// readEntities fill it; the ENTITIES section uses the same loop with model space as the target.
// The id `complex` carries the last placed entity through that loop, so that parts and a SEQEND
// find their owner. All reading shares one input stream, so each step must stop exactly where the
// next one starts.
bool isLive(const ZcDbObjectId& id) { return id.isValid() && !id.isErased(); }

// Trailing blanks are ignored, so "ENDBLK  " matches ENDBLK; leading blanks and letter case do
// count.
bool isZero(const ZcDbDxfItem& item, std::string_view text) {
  std::string_view t = item.text;
  while (!t.empty() && t.back() == ' ') t.remove_suffix(1);
  return item.code == 0 && t == text;
}

// Raw records are grouped by the stub of their owner. The first SEQEND of that owner is returned,
// or null when none was kept.
const ZcDbDxfRawObject* sequenceEnd(const ZcDbDxfOutContext& ctx, const ZcDbObject& owner) {
  auto found = ctx.rawChildren.find(owner.objectId().stub());
  if (found == ctx.rawChildren.end()) return nullptr;
  for (const ZcDbDxfRawObject* raw : found->second)
    if (raw->recordName() == L"SEQEND") return raw;
  return nullptr;
}

void writeEntity(ZcDbDxfOutContext& ctx, const ZcDbEntity& ent) {
  zcdbDxfWriteRecord(ctx, ent, zcdbDxfRecordName(ent));
  std::vector<ZcDbObjectId> parts;
  zcdbDxfSubEntityIds(ent, parts);
  // Without parts there is no sequence to close, so a kept SEQEND is not written either.
  if (parts.empty()) return;
  for (const ZcDbObjectId& id : parts) {
    if (!isLive(id)) continue;
    if (const ZcDbObject* part = zcdbDxfObjectOf(id))
      zcdbDxfWriteRecord(ctx, *part, zcdbDxfRecordName(*part));
  }
  if (const ZcDbDxfRawObject* end = sequenceEnd(ctx, ent)) zcdbDxfWriteRecord(ctx, *end, L"SEQEND");
}

void writeEntities(ZcDbDxfOutContext& ctx, const ZcDbBlockTableRecord& block) {
  for (const ZcDbObjectId& id : block.entityIds()) {
    // Transient entities are left out of the file just as erased ones are.
    if (!isLive(id) || id.isTransient()) continue;
    if (auto* ent = ZcDbEntity::cast(zcdbDxfObjectOf(id))) writeEntity(ctx, *ent);
  }
}

// BLOCK and ENDBLK carry the block's handle as owner and are on layer 0 (67 1 marks paper space).
void writeBlockMarker(ZcDbDxfOutContext& ctx, const ZcDbBlockTableRecord& block, bool begin) {
  ZcDbDxfWriter& out = ctx.out;
  bool paper = std::wstring_view(block.getName()) == ZCDB_PAPER_SPACE;
  out.writeUtf8(0, begin ? "BLOCK" : "ENDBLK");
  out.writeHandle(5, (begin ? block.blockBeginHandle() : block.blockEndHandle()).value());
  out.writeHandle(330, block.handle().value());
  out.writeUtf8(100, "AcDbEntity");
  if (paper) out.writeInt(67, 1);
  out.writeUtf8(8, "0");
  // ENDBLK has no data beyond its subclass marker; the name, flags and origin below belong to
  // BLOCK alone.
  if (!begin) {
    out.writeUtf8(100, "AcDbBlockEnd");
    return;
  }
  out.writeUtf8(100, "AcDbBlockBegin");
  out.writeWide(2, block.getName());
  out.writeInt(70, block.flags());
  ZcGePoint3d origin = block.origin();
  out.writeDouble(10, origin.x);
  out.writeDouble(20, origin.y);
  out.writeDouble(30, origin.z);
  out.writeWide(3, block.getName());
  out.writeWide(1, block.pathName());
  if (*block.comments()) out.writeWide(4, block.comments());
}

// ---- reading

struct BlockBegin {
  std::wstring name;
  int flags = 0;
  ZcGePoint3d origin;
  std::wstring path, comments;
  // Tells a missing code 70 from a 70 with value 0, so that a record's flags are not overwritten
  // when the file gives none.
  bool haveFlags = false;
};

void readBlockBegin(ZcDbDxfInContext& ctx, BlockBegin& block) {
  ZcDbDxfFiler filer(ctx.in, &ctx.db);
  ZcDbDxfItem item;
  while (filer.next(item)) {
    switch (item.code) {
      case 2:
        block.name = filer.asString(item);
        break;
      case 3:
        // Code 3 repeats the name, so it counts only while none is known. A code 2 that comes
        // later still replaces it.
        if (block.name.empty()) block.name = filer.asString(item);
        break;
      case 70:
        block.flags = filer.asInt16(item);
        block.haveFlags = true;
        break;
      case 10:
        filer.readPoint(item, block.origin.x, block.origin.y, block.origin.z);
        break;
      case 1:
        block.path = filer.asString(item);
        break;
      case 4:
        block.comments = filer.asString(item);
        break;
      default:
        break;
    }
  }
  zcdbDxfSkipRecord(ctx.in);  // extended data of BLOCK is not kept
}

// The block record a BLOCK belongs to: its owner, or the record of that name; files without block records
// (older releases) get one here.
ZcDbObjectId findOrMakeBlock(ZcDbDxfInContext& ctx, const ZcDbDxfRecordHead& head, const BlockBegin& begin) {
  // Only a lookup: an owner handle that is not known yet must not create an id here.
  ZcDbObjectId id = ctx.db.idForHandle(head.owner, /*create=*/false);
  if (id.isValid() && ZcDbBlockTableRecord::cast(zcdbDxfObjectOf(id))) return id;
  if (!begin.name.empty()) {
    // Older releases name the layout blocks $MODEL_SPACE and $PAPER_SPACE.
    std::wstring name = begin.name;
    // For example, $PAPER_SPACE is looked up as *PAPER_SPACE, so its contents go to the layout
    // block that is already there.
    if (name.size() > 1 && name[0] == L'$') name[0] = L'*';
    id = ctx.db.blockId(name.c_str());
    if (!id.isNull()) return id;
  }
  ZcDbBlockTable* table = nullptr;
  if (ctx.db.getBlockTable(table, ZcDb::kForWrite) != Zcad::eOk) return ZcDbObjectId();
  auto* rec = new ZcDbBlockTableRecord;
  // A BLOCK that gives no name at all is added under *U.
  Zcad::ErrorStatus es = rec->setName(begin.name.empty() ? L"*U" : begin.name.c_str());
  ZcDbObjectId newId;
  if (es == Zcad::eOk) es = table->add(newId, rec);
  if (es == Zcad::eOk)
    rec->close();
  else
    delete rec;
  table->close();
  // The id stays null when the name is refused. The caller then skips the header data but still
  // reads the entities, which keeps the stream in step.
  return newId;
}

void applyBlockBegin(const ZcDbObjectId& id, const ZcDbDxfRecordHead& head, const BlockBegin& begin) {
  ZcDbBlockTableRecord* rec = nullptr;
  // An erased block record is opened too, so it still receives its data and marker handle.
  if (zcdbOpenObject(rec, id, ZcDb::kForWrite, /*openErased=*/true) != Zcad::eOk) return;
  rec->setOrigin(begin.origin);
  rec->setComments(begin.comments.c_str());
  rec->setPathName(begin.path.c_str());
  if (begin.haveFlags) rec->setFlags(begin.flags);
  // Kept on the record so that writeBlockMarker can write the same handle again.
  rec->setBlockBeginHandle(ZcDbHandle(head.handle));
  rec->close();
}

// Adds an entity read to `block`, or to the complex entity it is a part of.
void placeEntity(ZcDbDxfInContext& ctx, const ZcDbObjectId& id, const ZcDbObjectId& block,
                 ZcDbObjectId& complex) {
  // An object that is not an entity is not placed, and it leaves `complex` as it was.
  auto* ent = ZcDbEntity::cast(zcdbDxfObjectOf(id));
  if (!ent) return;
  if (!complex.isNull() && complex.isValid()) {
    if (auto* owner = ZcDbEntity::cast(zcdbDxfObjectOf(complex)); owner && zcdbDxfAppendSubEntity(*owner, id))
      return;
  }
  // The previous entity did not take this one as a part, so it becomes the candidate owner itself.
  // With INSERT, ATTRIB, LINE, the INSERT lands here, the ATTRIB is appended to it above, and the
  // LINE is refused as a part and lands here in turn.
  complex = id;
  auto* rec = ZcDbBlockTableRecord::cast(zcdbDxfObjectOf(block));
  if (rec) rec->appendEntityId(id);
}

// Reads entities up to `endName` (ENDBLK, or ENDSEC for ENTITIES) into `block`.
bool readEntities(ZcDbDxfInContext& ctx, const ZcDbObjectId& block, std::string_view endName,
                  const wchar_t* where) {
  ZcDbDxfFiler filer(ctx.in);
  ZcDbDxfItem item;
  ZcDbObjectId complex;
  for (;;) {
    // The end marker is only peeked at, because the callers consume it themselves.
    const ZcDbDxfItem* ahead = ctx.in.peek();
    if (!ahead)
      return ctx.ok() ? ctx.fail(ctx.in.line(), std::wstring(L"the file ends inside ") + where) : false;
    // ENDSEC and BLOCK stop the loop whatever end was asked for, so a block without ENDBLK does
    // not swallow the next block.
    if (isZero(*ahead, endName) || isZero(*ahead, "ENDSEC") || isZero(*ahead, "BLOCK")) return true;
    ctx.in.next(item);
    if (item.code != 0) return ctx.fail(item.line, std::wstring(L"an entity was expected in ") + where);
    std::wstring name = filer.asString(item);
    bool isSeqend = name == L"SEQEND";
    if (isSeqend && complex.isNull()) {  // the end of something skipped, or of nothing
      zcdbDxfSkipRecord(ctx.in);
      continue;
    }
    std::unique_ptr<ZcDbObject> obj;
    // A SEQEND is kept as a raw record, the kind that sequenceEnd looks for when the entity is
    // written.
    if (isSeqend) obj = std::make_unique<ZcDbDxfRawObject>(name, ZcDbDxfRawObject::Section::kBlocks);
    ZcDbDxfRecordHead head;
    if (!zcdbDxfReadRecord(ctx, name, ZcDbDxfRawObject::Section::kBlocks, obj, head)) return false;
    if (!obj) {  // a kind not understood: skipped, with its parts
      // With `complex` cleared, a SEQEND that closes the skipped entity is skipped as well,
      // instead of being tied to an earlier one.
      complex = ZcDbObjectId();
      continue;
    }
    // A SEQEND belongs to the complex entity before it, whatever its owner says.
    if (isSeqend && !complex.isNull()) head.owner = complex.handle().value();
    std::uint64_t owner = block.isNull() ? 0 : block.handle().value();
    ZcDbObjectId id = zcdbDxfAddRecord(ctx, std::move(obj), head, isSeqend ? 0 : owner);
    if (isSeqend) {
      // The sequence is closed, so the next entity starts afresh and is not offered to this owner.
      complex = ZcDbObjectId();
    } else if (!id.isNull()) {
      // The owner in the file wins when it is a block (paper space entities in ENTITIES).
      ZcDbObjectId fileOwner = ctx.db.idForHandle(head.owner, /*create=*/false);
      bool ownerIsBlock = fileOwner.isValid() && ZcDbBlockTableRecord::cast(zcdbDxfObjectOf(fileOwner));
      placeEntity(ctx, id, ownerIsBlock ? fileOwner : block, complex);
    }
  }
}

}  // namespace

void zcdbDxfWriteBlocksSection(ZcDbDxfOutContext& ctx) {
  ctx.out.writeUtf8(0, "SECTION");
  ctx.out.writeUtf8(2, "BLOCKS");
  auto* table = ZcDbBlockTable::cast(zcdbDxfObjectOf(ctx.db.blockTableId()));
  // Without a block table the loop runs over an empty array, and the section is still written,
  // with nothing in it.
  for (const ZcDbObjectId& id : table ? table->recordIds() : ZcDbObjectIdArray()) {
    if (!isLive(id)) continue;
    auto* block = ZcDbBlockTableRecord::cast(zcdbDxfObjectOf(id));
    if (!block) continue;
    writeBlockMarker(ctx, *block, /*begin=*/true);
    // Model space gets its two markers here but no contents, since its entities would otherwise
    // appear twice in the file.
    if (std::wstring_view(block->getName()) != ZCDB_MODEL_SPACE) writeEntities(ctx, *block);
    writeBlockMarker(ctx, *block, /*begin=*/false);
  }
  ctx.out.writeUtf8(0, "ENDSEC");
}

void zcdbDxfWriteEntitiesSection(ZcDbDxfOutContext& ctx) {
  ctx.out.writeUtf8(0, "SECTION");
  ctx.out.writeUtf8(2, "ENTITIES");
  ZcDbObjectId model = ctx.db.modelSpaceId();
  if (isLive(model))
    if (auto* block = ZcDbBlockTableRecord::cast(zcdbDxfObjectOf(model))) writeEntities(ctx, *block);
  ctx.out.writeUtf8(0, "ENDSEC");
}

bool zcdbDxfReadBlocksSection(ZcDbDxfInContext& ctx) {
  ZcDbDxfItem item;
  for (;;) {
    if (!ctx.in.next(item))
      return ctx.ok() ? ctx.fail(ctx.in.line(), L"the file ends inside the BLOCKS section") : false;
    if (isZero(item, "ENDSEC")) return true;
    // Another kind of record is counted and passed over, while an item that starts no record means
    // the stream is out of step and ends the reading.
    if (!isZero(item, "BLOCK")) {
      if (item.code != 0) return ctx.fail(item.line, L"a BLOCK was expected in the BLOCKS section");
      ++ctx.skippedRecords;
      zcdbDxfSkipRecord(ctx.in);
      continue;
    }
    // Only the head is kept as a record: the BLOCK's data goes to the block record.
    ZcDbDxfRecordHead head;
    head.line = item.line;
    ZcDbDxfFiler filer(ctx.in, &ctx.db);
    // The head has to be read first: readBlockBegin uses a filer of its own on the same stream and
    // goes on from where this one stops.
    zcdbDxfReadRecordHead(ctx, filer, L"BLOCK", head);
    BlockBegin begin;
    readBlockBegin(ctx, begin);
    if (!ctx.ok() || filer.status() != Zcad::eOk) return false;
    ZcDbObjectId block = findOrMakeBlock(ctx, head, begin);
    if (!block.isNull()) {
      applyBlockBegin(block, head, begin);
      // The marker handles do not pass through zcdbDxfAddRecord, so the largest handle is updated
      // here and again after ENDBLK.
      ctx.largestHandle = std::max(ctx.largestHandle, head.handle);
    }
    if (!readEntities(ctx, block, "ENDBLK", L"a block")) return false;
    // When ENDBLK is missing, the next turn of the outer loop meets the BLOCK or ENDSEC that
    // stopped readEntities.
    if (ctx.in.peek() && isZero(*ctx.in.peek(), "ENDBLK")) {
      ctx.in.next(item);
      std::uint64_t endHandle = 0;
      while (ctx.in.peek() && ctx.in.peek()->code != 0) {
        ctx.in.next(item);
        // The first nonzero code 5 gives the handle; the other items are read only to reach the
        // next record.
        if (item.code == 5 && !endHandle) endHandle = filer.asHandle(item);
      }
      if (filer.status() != Zcad::eOk) return false;
      ZcDbBlockTableRecord* rec = nullptr;
      if (!block.isNull() && zcdbOpenObject(rec, block, ZcDb::kForWrite, true) == Zcad::eOk) {
        rec->setBlockEndHandle(ZcDbHandle(endHandle));
        rec->close();
      }
      ctx.largestHandle = std::max(ctx.largestHandle, endHandle);
    }
  }
}

bool zcdbDxfReadEntitiesSection(ZcDbDxfInContext& ctx) {
  if (!readEntities(ctx, ctx.db.modelSpaceId(), "ENDSEC", L"the ENTITIES section")) return false;
  ZcDbDxfItem item;
  // readEntities may also have stopped at a BLOCK, which is an error here. If no item could be
  // read, the stream's own line is reported.
  if (!ctx.in.next(item) || !isZero(item, "ENDSEC"))
    return ctx.fail(item.line ? item.line : ctx.in.line(), L"the ENTITIES section does not end with ENDSEC");
  return true;
}
