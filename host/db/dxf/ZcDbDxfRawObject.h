// ZcDbDxfRawObject.h: a record of a drawing file that the database has no class for, kept as its items and
// written back as it was read (the file's structural records — viewports, layouts, BLOCK and ENDBLK — too).
#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "host/db/ZcDbObject.h"

class ZcDbDxfRawObject : public ZcDbObject {
 public:
  ZCDB_DECLARE_MEMBERS(ZcDbDxfRawObject)

  // Where the record stood in the file: a table's head or record, a block's begin or end or entity, an
  // object.
  enum class Section { kTableHead, kTableEntry, kBlocks, kObjects };

  ZcDbDxfRawObject() = default;
  ZcDbDxfRawObject(std::wstring recordName, Section section)
      : m_name(std::move(recordName)), m_section(section) {}

  const std::wstring& recordName() const { return m_name; }
  Section section() const { return m_section; }
  // The subclass data: every item between the owner (330) and the extended data, as text.
  const std::vector<std::pair<int, std::string>>& items() const { return m_items; }
  void addItem(int code, std::string text) { m_items.emplace_back(code, std::move(text)); }

  Zcad::ErrorStatus dxfOutFields(ZcDbDxfFiler* filer) const override;
  Zcad::ErrorStatus dxfInFields(ZcDbDxfFiler* filer) override;

 private:
  std::wstring m_name;
  Section m_section = Section::kObjects;
  std::vector<std::pair<int, std::string>> m_items;
};
