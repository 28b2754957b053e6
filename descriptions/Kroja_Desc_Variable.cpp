// Kroja_Desc_Variable.cpp: reading a variable's name from the construction settings.
#include "descriptions/Kroja_Desc_Variable.h"

#include "construction/Kroja_Settings.h"

CString Kroja_Desc_Variable::NameFromSetting(const wchar_t* key) { return Kroja_Settings().GetValue(key); }
