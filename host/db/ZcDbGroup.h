// ZcDbGroup.h: named groups — ordered, selectable collections of entities kept in the group dictionary;
// each member carries the group among its persistent reactors.
#pragma once

#include <string>

#include "host/db/ZcDbObject.h"

class ZcDbGroup : public ZcDbObject {
 public:
  ZCDB_DECLARE_MEMBERS(ZcDbGroup)

  ZcDbGroup() = default;
  explicit ZcDbGroup(const wchar_t* description, bool selectable = true);

  // The group's key in its dictionary; empty before it is stored.
  std::wstring name() const;
  // Renames the group in its dictionary (eDuplicateKey, eNotInDatabase).
  Zcad::ErrorStatus setName(const wchar_t* newName);
  const wchar_t* description() const { return m_description.c_str(); }
  Zcad::ErrorStatus setDescription(const wchar_t* text);
  bool isSelectable() const { return m_selectable; }
  Zcad::ErrorStatus setSelectable(bool selectable);
  bool isAnonymous() const { return m_anonymous; }
  void setAnonymous() {
    assertWriteEnabled();
    m_anonymous = true;
  }

  // Members must be resident entities of the group's database; the group must be resident. A member already
  // in the group is not added twice (eAlreadyInGroup is answered as eDuplicateKey).
  Zcad::ErrorStatus append(const ZcDbObjectId& id);
  Zcad::ErrorStatus append(const ZcDbObjectIdArray& ids);
  Zcad::ErrorStatus prepend(const ZcDbObjectId& id);
  Zcad::ErrorStatus insertAt(int index, const ZcDbObjectId& id);
  Zcad::ErrorStatus remove(const ZcDbObjectId& id);
  Zcad::ErrorStatus removeAt(int index);
  Zcad::ErrorStatus clear();
  bool has(const ZcDbObjectId& id) const { return m_ids.contains(id); }
  Zcad::ErrorStatus getIndex(const ZcDbObjectId& id, int& index) const;
  // Members that are not erased, in order.
  int numEntities() const;
  int allEntityIds(ZcDbObjectIdArray& ids) const;
  // All members as stored, erased ones included.
  const ZcDbObjectIdArray& memberIds() const { return m_ids; }
  // File reading: members as read (their reactors come from the file).
  void setMemberIdsFromFile(const ZcDbObjectIdArray& ids) { m_ids = ids; }

  // 100 AcDbGroup, 300 description, 70 unnamed, 71 selectable, 340 per member.
  Zcad::ErrorStatus dxfOutFields(ZcDbDxfFiler* filer) const override;
  Zcad::ErrorStatus dxfInFields(ZcDbDxfFiler* filer) override;
  void translateIds(const ZcDbIdTranslator& xlate) override;
  // An erased group lets go of its members (their reactors); unerased, it takes them back.
  void subErase(bool erasing) override;

 private:
  // Whether the id may be a member (resident entity of this database); duplicates are the caller's check.
  Zcad::ErrorStatus checkMember(const ZcDbObjectId& id) const;
  void setReactorOn(const ZcDbObjectId& member, bool add);

  ZcDbObjectIdArray m_ids;
  std::wstring m_description;
  bool m_selectable = true;
  bool m_anonymous = false;
};
