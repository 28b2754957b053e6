// Kroja_Description.cpp: inserting descriptions and putting the sizes into piece labels.
#include "descriptions/Kroja_Description.h"

#include "construction/Kroja_Part.h"
#include "construction/Kroja_Settings.h"
#include "descriptions/Kroja_Desc_Variables.h"
#include "host/db/ZcDbBlockReference.h"
#include "toolkit/BlockHandle.h"
#include "toolkit/BlockInsert.h"
#include "toolkit/FilterBuffer.h"
#include "toolkit/SSGet.h"
#include "toolkit/ToolkitStatus.h"
#include "toolkit/UI_Path.h"

// A description fills its pairs with variable values, finds or loads the template block, inserts a
// reference and writes the pairs into its attributes. The substitution overwrites the pairs, so a
// second insertion from the same object reuses the first one's texts. The piece label adds the
// piece's own variable, the copies for the sizes and the size placeholder to that path.
Kroja_Description::Kroja_Description(const CString& templatePath, const UI_TagValues& pairs, double scale)
    : templatePath(templatePath), pairs(pairs), scale(scale), variables(std::make_unique<Kroja_Desc_Vars>()) {}

void Kroja_Description::ApplyVariables() {
  for (UI_TagValue& pair : pairs) pair.value = variables->Substitute(pair.value);
}

int Kroja_Description::TemplateBlock(ZcDbObjectId& block, CString& name) const {
  UI_Path file(templatePath);
  file.Normalize();
  // The template's file title doubles as the block name, so two templates with the same title in
  // different folders share one name.
  name = file.GetFileTitle();
  if (name.IsEmpty()) return ToolkitStatus::kBlockStillMissing;
  return FindBlock(name, templatePath, /*allowLoading=*/true, block);
}

int Kroja_Description::InsertReference(const ZcGePoint3d& point) {
  ZcDbObjectId block;
  CString name;
  if (TemplateBlock(block, name) != 0) return ToolkitStatus::kBlockStillMissing;
  ZcDbObjectId reference;
  if (const int es = InsertBlock(name, point, ZcGeVector3d::kZAxis, scale, 0.0, reference); es != 0) return es;
  // Stored before the attributes are filled, so it names the reference even when filling fails.
  inserted = reference;
  return SetAttributeValues(reference, pairs);
}

int Kroja_Description::InsertAt(const ZcGePoint3d& point) {
  ApplyVariables();
  return InsertReference(point);
}

int Kroja_Part_Description::InsertOnPiece(const ZcGePoint3d& point) {
  ApplyVariables();
  const Kroja_Desc_Var_Part piece(point.x, point.y);
  // The piece depends on the point, so it is not in the variable list. Running after the list lets
  // a list value that holds its name be replaced too.
  for (UI_TagValue& pair : pairs) pair.value = Substitute(piece, pair.value);
  if (const int es = InsertReference(point); es != 0) return es;
  // Without a piece at the point, the label stays a plain reference and joins no size group.
  if (piece.Found()) {
    ZcDbObjectIdArray label;
    label.append(inserted);
    Kroja_Part_Drawer(piece.Part().name).AddToAllSizes(label);
  }
  ZcDbObjectId block;
  CString name;
  // This must follow AddToAllSizes: by now the copies exist, and each still has the placeholder to
  // exchange for its own layer name.
  if (TemplateBlock(block, name) == 0) ReplaceSizePlaceholder(block, Kroja_Settings().GetValue(L"VarSize"));
  return 0;
}

void ReplaceSizePlaceholder(const ZcDbObjectId& block, const CString& placeholder) {
  if (placeholder.IsEmpty()) return;
  BlockHandle handle;
  if (handle.OfEntity(block) != 0) return;
  FilterBuffer filter;
  filter.addString(L"INSERT");
  filter.addCoded(2, handle.name);
  SSGet all(1, nullptr, nullptr, filter.chain());
  all.Run();
  for (const ZcDbObjectId& reference : all.ids) {
    ZcDbObjectPointer<ZcDbBlockReference> ref(reference, ZcDb::kForRead);
    if (ref.openStatus() != Zcad::eOk) continue;
    const CString layer = ref->layer();
    // Closed before the attribute calls, which work by id: an object held open for read can refuse
    // to be opened for write.
    ref->close();
    UI_TagValues values;
    if (GetAttributeValues(reference, values) != 0) continue;
    // With the placeholder "#S", a reference on layer "38" gets "38". Its text then no longer
    // holds the placeholder, so later runs leave it as it is.
    ReplaceInValues(values, placeholder, layer);
    SetAttributeValues(reference, values);
  }
}
