// Kroja_SpecialPoint.cpp: the symbol's block found or loaded, inserted, moved and turned.
#include "construction/Kroja_SpecialPoint.h"

#include "host/db/ZcDbBlockReference.h"
#include "host/db/ZcDbDatabase.h"
#include "toolkit/BlockInsert.h"
#include "toolkit/LoadBlockFromFile.h"
#include "toolkit/ModuleFolders.h"
#include "toolkit/PointFunctions.h"
#include "toolkit/UI_Path.h"

namespace {
// Resolves a symbol's source to a block definition, then keeps a single reference to it that is
// inserted once and afterwards moved and turned. PlaceAlong is the entry for repeated placement: a
// null reference leads through InsertAt and FindBlock, any other goes straight to MoveBlock.
constexpr double kHalfPi = 1.5707963267948966;
constexpr int kBlockMissing = 379;
}  // namespace

int Kroja_SpecialPoint::FindBlock(CString& blockName) const {
  ZcDbDatabase* db = zcdbHostApplicationServices()->workingDatabase();
  if (!db || source.IsEmpty()) return kBlockMissing;
  if (!db->blockId(source).isNull()) return blockName = source, 0;
  UI_Path path(source);
  path.Normalize();
  blockName = path.GetFileTitle();
  if (blockName.IsEmpty()) return kBlockMissing;
  if (!db->blockId(blockName).isNull()) return 0;
  ZcDbObjectId loaded;
  if (const int es = LoadBlockFromFile(InstallFilePath(source), loaded); es != 0) return es;
  // Looked up again because InsertAt inserts by name: a file that loads without defining a block
  // of its own title still counts as missing.
  return db->blockId(blockName).isNull() ? kBlockMissing : 0;
}

int Kroja_SpecialPoint::InsertAt(const ZcGePoint3d& point) {
  CString blockName;
  if (const int es = FindBlock(blockName); es != 0) return es;
  return InsertBlock(blockName, point, ZcGeVector3d::kZAxis, scale, 0.0, reference);
}

int Kroja_SpecialPoint::PlaceAlong(const ZcGePoint3d& point, const ZcGeVector3d& direction) {
  if (reference.isNull()) {
    if (const int es = InsertAt(point); es != 0) return es;
  } else if (const int es = MoveBlock(reference, point); es != 0) {
    return es;
  }
  ZcDbObjectPointer<ZcDbBlockReference> ref(reference, ZcDb::kForWrite);
  if (ref.openStatus() != Zcad::eOk) return ref.openStatus();
  // The quarter turn makes the local y axis, not x, follow the direction: along world x the angle
  // is 0 and the rotation -90 degrees, along world y it is 0.
  return ref->setRotation(AngleOf(ZcGePoint3d::kOrigin, ZcGePoint3d::kOrigin + direction) - kHalfPi);
}
