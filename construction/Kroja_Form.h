// Kroja_Form.h: one group of a pattern piece — the base group "N|0" or a size group "N|S" — found from an
// entity, filled, measured, cloned into a size, renamed, and the piece's attributes rewritten.
#pragma once

#include "grading/Kroja_SizePoints.h"
#include "host/db/ZcDbExtents.h"
#include "host/win/CString.h"

class ZcDbDatabase;

// Statuses of the piece model.
namespace FormStatus {
constexpr int kNameWithoutSeparator = 338;  // the entity's group name has no "|"
constexpr int kNothingCloned = 337;
constexpr int kGroupNotCreated = 261;
}  // namespace FormStatus

class Kroja_Form {
 public:
  static constexpr const wchar_t* kSeparator = L"|";
  static constexpr const wchar_t* kBaseSizeName = L"0";
  // Points closer than this are one vertex of a new piece.
  static constexpr double kMergeDistance = 0.1;

  Kroja_Form() = default;
  Kroja_Form(const CString& pieceName, const CString& sizeName, ZcDbDatabase* database = nullptr)
      : database(database), pieceName(pieceName), sizeName(sizeName) {}
  virtual ~Kroja_Form() = default;

  CString GroupName() const { return pieceName + kSeparator + sizeName; }
  // The piece and size of the entity's group: 600 for an id that is not valid (or an entity in no group),
  // 338 when the group's name has no "|".
  int FromEntity(const ZcDbObjectId& entity);
  // Appends the entities to the group and puts them on the size's layer with colour by layer.
  int AddEntities(const ZcDbObjectIdArray& ids);
  // Adds the extents of every member to the box: 20 without the group, 374 for an empty one.
  int Extents(ZcDbExtents& box) const;
  // Clones every member into a new group of the same piece for the size: 337, 261.
  int MakeClone(const CString& size);
  // Renames the group after the new piece name.
  int Rename(const CString& newPieceName);
  // Replaces the old piece name by the new one inside every attribute value of the group's references.
  int ReplaceNameInAttributes(const CString& oldName, const CString& newName);
  // Writes the text into the attribute "MaterialAttribute" of every reference of the group.
  int SetMaterial(const CString& material);
  // The first non-empty "MaterialAttribute" value among the group's references; empty when none.
  CString GetMaterial() const;
  // Makes the new piece of this form from curves: a grade point at every distinct vertex, the base group
  // (this form, size "0") and one group per size of the drawing.
  int CreateFromCurves(const ZcDbObjectIdArray& curves);
  // The members of the group, in order; 20 when it cannot be opened.
  int Members(ZcDbObjectIdArray& ids) const;

  ZcDbDatabase* database = nullptr;  // null: the working drawing
  Kroja_SizePoints points;
  CString pieceName;
  CString sizeName;

 private:
  ZcDbDatabase* Db() const;
  int CreateGroup() const;
  CString LayerName() const;
};

// Clones of the entities in their own drawing's model space (CloneByDatabase; ids of the clones appended in
// order); an entity that cannot be cloned is reported and skipped.
void CloneEntities(const ZcDbObjectIdArray& sources, ZcDbObjectIdArray& clones);
