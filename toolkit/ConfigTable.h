// ConfigTable.h: the key/value table a settings class shares among all its objects — keys in ordinal,
// case-sensitive order — and the three table operations every settings class gives Config.
#pragma once

#include <map>

#include "host/win/CStringArray.h"

struct ConfigKeyLess {
  bool operator()(const CString& a, const CString& b) const { return a.Compare(b) < 0; }
};

using ConfigTable = std::map<CString, CString, ConfigKeyLess>;

// The key's text; a missing key is printed with status 22 and reads as the empty text.
CString ConfigTableValue(const ConfigTable& table, const CString& key);
void ConfigTableSet(ConfigTable& table, const CString& key, const CString& value);
// key + separator + value for every key, in key order, appended.
void ConfigTableLines(const ConfigTable& table, const CString& separator, CStringArray& lines);
