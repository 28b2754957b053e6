// ZcDbDxfHeaderSection.cpp: the HEADER section (the drawing's variables: release, handle seed, units, the
// defaults for new entities) and the CLASSES section, which this host leaves empty.
#include "host/db/ZcDbSymbolTable.h"
#include "host/db/dxf/ZcDbDxfSections.h"

namespace {

// The release written: DXF of 2010 and later, text in UTF-8.
constexpr const char* kRelease = "AC1024";

// Starts one variable. Its value items must follow at once, since readVariable takes everything up
// to the next 9 or 0 as belonging to this name.
void var(ZcDbDxfWriter& out, const char* name) { out.writeUtf8(9, name); }

// Falls back when the id is null or erased or leads to something other than a symbol table record,
// so a deleted current layer or text style is not named in the header.
std::wstring nameOf(const ZcDbObjectId& id, const wchar_t* fallback) {
  if (!id.isValid() || id.isErased()) return fallback;
  auto* rec = ZcDbSymbolTableRecord::cast(zcdbDxfObjectOf(id));
  return rec ? rec->getName() : fallback;
}

// Trailing spaces are ignored, leading ones are not: with code 0, "ENDSEC  " matches and " ENDSEC"
// does not.
bool isZero(const ZcDbDxfItem& item, std::string_view text) {
  std::string_view t = item.text;
  while (!t.empty() && t.back() == ' ') t.remove_suffix(1);
  return item.code == 0 && t == text;
}

// One variable's value items (those before the next 9 or 0).
void readVariable(ZcDbDxfInContext& ctx, ZcDbDxfFiler& filer, std::string_view name) {
  ZcDbDatabase& db = ctx.db;
  ZcDbDxfItem item;
  // Peeking leaves the 9 or 0 that ends this variable unread, so the loop in
  // zcdbDxfReadHeaderSection meets it next.
  while (ctx.in.peek() && ctx.in.peek()->code != 9 && ctx.in.peek()->code != 0) {
    ctx.in.next(item);
    // Name and code must both match; an item that fits no branch has already been taken and is
    // dropped. The seed and the layer and text style names wait in ctx, the other values reach the
    // database here.
    if (name == "$HANDSEED" && item.code == 5)
      ctx.handseed = filer.asHandle(item);
    else if (name == "$CLAYER" && item.code == 8)
      ctx.clayer = filer.asString(item);
    else if (name == "$TEXTSTYLE" && item.code == 7)
      ctx.textstyle = filer.asString(item);
    else if (name == "$CELTYPE" && item.code == 6)
      db.setCeltype(filer.asString(item));
    else if (name == "$CECOLOR" && item.code == 62) {
      ZcCmColor c;
      c.setColorIndex(static_cast<std::uint16_t>(filer.asInt16(item)));
      db.setCecolor(c);
    } else if (name == "$CELTSCALE" && item.code == 40)
      db.setCeltscale(filer.asDouble(item));
    else if (name == "$CELWEIGHT" && item.code == 370)
      db.setCelweight(filer.asLineWeight(item, ZcDb::kLnWtByLayer));
    else if (name == "$TEXTSIZE" && item.code == 40)
      db.setTextsize(filer.asDouble(item));
    else if (name == "$LTSCALE" && item.code == 40)
      db.setLtscale(filer.asDouble(item));
    else if (name == "$INSUNITS" && item.code == 70)
      db.setInsunits(filer.asInt16(item));
    else if (name == "$DIMASZ" && item.code == 40)
      db.setDimasz(filer.asDouble(item));
    else if (name == "$DIMSCALE" && item.code == 40)
      db.setDimscale(filer.asDouble(item));
  }
}

}  // namespace

// The release, code page, insertion base and measurement are constants here and readVariable has
// no branch for them, so what a file held in them does not survive a load and save.
void zcdbDxfWriteHeaderSection(ZcDbDxfOutContext& ctx) {
  ZcDbDxfWriter& out = ctx.out;
  const ZcDbDatabase& db = ctx.db;
  out.writeUtf8(0, "SECTION");
  out.writeUtf8(2, "HEADER");
  var(out, "$ACADVER");
  out.writeUtf8(1, kRelease);
  var(out, "$DWGCODEPAGE");
  out.writeUtf8(3, "ANSI_1252");
  var(out, "$INSBASE");
  out.writeDouble(10, 0);
  out.writeDouble(20, 0);
  out.writeDouble(30, 0);
  var(out, "$LTSCALE");
  out.writeDouble(40, db.ltscale());
  var(out, "$TEXTSIZE");
  out.writeDouble(40, db.textsize());
  var(out, "$CLAYER");
  out.writeWide(8, nameOf(db.clayer(), L"0"));
  var(out, "$CELTYPE");
  out.writeWide(6, db.celtype());
  var(out, "$CECOLOR");
  out.writeInt(62, db.cecolor().colorIndex());
  var(out, "$CELTSCALE");
  out.writeDouble(40, db.celtscale());
  var(out, "$CELWEIGHT");
  out.writeInt(370, db.celweight());
  var(out, "$TEXTSTYLE");
  out.writeWide(7, nameOf(db.textstyle(), L"Standard"));
  var(out, "$DIMASZ");
  out.writeDouble(40, db.dimasz());
  var(out, "$DIMSCALE");
  out.writeDouble(40, db.dimscale());
  var(out, "$HANDSEED");
  // The seed is taken at this moment, so whatever allocates handles, such as
  // zcdbDxfEnsureFileStructure, has to run before this section is written.
  out.writeHandle(5, db.handseed().value());
  var(out, "$MEASUREMENT");
  out.writeInt(70, 1);  // metric
  var(out, "$INSUNITS");
  out.writeInt(70, db.insunits());
  out.writeUtf8(0, "ENDSEC");
}

void zcdbDxfWriteClassesSection(ZcDbDxfOutContext& ctx) {
  ctx.out.writeUtf8(0, "SECTION");
  ctx.out.writeUtf8(2, "CLASSES");
  ctx.out.writeUtf8(0, "ENDSEC");
}

bool zcdbDxfReadHeaderSection(ZcDbDxfInContext& ctx) {
  ZcDbDxfFiler filer(ctx.in);
  ZcDbDxfItem item;
  for (;;) {
    // A false answer can also mean an error already recorded; the message is added only when there
    // is none, so the first cause stands.
    if (!ctx.in.next(item))
      return ctx.ok() ? ctx.fail(ctx.in.line(), L"the file ends inside the HEADER section") : false;
    if (isZero(item, "ENDSEC")) return true;
    if (item.code == 9) {
      std::string_view name = item.text;
      while (!name.empty() && name.back() == ' ') name.remove_suffix(1);
      readVariable(ctx, filer, name);
      if (filer.status() != Zcad::eOk) return false;
    } else if (item.code == 0) {
      return ctx.fail(item.line, L"the HEADER section does not end with ENDSEC");
    }
    // Other items outside a variable are not understood: skipped.
  }
}
