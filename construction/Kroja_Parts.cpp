// Kroja_Parts.cpp: all piece records of a drawing.
#include "construction/Kroja_Parts.h"

#include "construction/Kroja_Forms.h"
#include "host/db/ZcDbDatabase.h"
#include "host/db/ZcDbDictionary.h"

// Takes a snapshot of the piece records as plain values and answers questions from that list, so
// records changed later are not seen until the next Load. The queries go back to the drawing for
// extents and material, using the names in the list.
int Kroja_Parts::Load() {
  parts.clear();
  ZcDbDatabase* db = database ? database : zcdbHostApplicationServices()->workingDatabase();
  if (!db) return 600;
  ZcDbDictionary* root = nullptr;
  if (const Zcad::ErrorStatus es = db->getNamedObjectsDictionary(root, ZcDb::kForRead); es != Zcad::eOk) return es;
  ZcDbObject* obj = nullptr;
  const Zcad::ErrorStatus es = root->getAt(Kroja_Part_Drawer::DictionaryName(), obj, ZcDb::kForRead);
  root->close();
  if (es != Zcad::eOk) return 0;
  std::vector<CString> keys;
  if (auto* dict = ZcDbDictionary::cast(obj)) {
    for (const auto& entry : dict->entries()) keys.push_back(entry.first);
  }
  obj->close();
  // The dictionary is closed by now because each Kroja_Part_Drawer opens it for write itself,
  // which would fail while it was still open for read.
  for (const CString& key : keys) {
    Kroja_Part_Drawer record(key, database);
    parts.emplace_back(record.name, record.mode, record.count);
  }
  return 0;
}

bool Kroja_Parts::PieceAtPoint(double x, double y, Kroja_Part& answer) const {
  bool found = false;
  for (const Kroja_Part& part : parts) {
    ZcDbExtents box;
    if (Kroja_Forms(part.name, database).Extents(box) != 0 || !box.isValid()) continue;
    const ZcGePoint3d lo = box.minPoint(), hi = box.maxPoint();
    // The test uses the bounding box, edges included, not the outline. With overlapping boxes the
    // loop runs on, so a later piece replaces an earlier match.
    if (lo.x <= x && x <= hi.x && lo.y <= y && y <= hi.y) {
      answer = part;
      found = true;
    }
  }
  return found;
}

void Kroja_Parts::PiecesOfMaterial(const CString& material, std::vector<Kroja_Part>& out) const {
  for (const Kroja_Part& part : parts) {
    if (Kroja_Part_Drawer(part.name, database).GetMaterial().Compare(material) == 0) out.push_back(part);
  }
}
