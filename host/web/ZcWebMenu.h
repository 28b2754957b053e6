// ZcWebMenu.h: the loaded menu groups as the page shows them — each group's pull-down menus and toolbars
// read from its menu file — and the macro behind an item, run as answer lines when the page picks it.
#pragma once

#include <string>
#include <vector>

// {"type":"menus","groups":[{"name":..,"menus":[{"title":..,"items":[..]}],"toolbars":[{"name":..,
// "place":"top"|"left","shown":bool,"buttons":[{"id":..,"label":..}]}]}]}; items are {"id","label"},
// {"separator":true} or {"label","items":[..]} for a submenu.
std::string zcwebMenusMessage();

// The answer lines of the macro of the item or button `id` of a loaded group ("^C^CKroja:Forma" gives
// "^C", "^C", "Kroja:Forma"; ";" is an Enter); false when no loaded group has it.
bool zcwebMenuMacro(const std::wstring& id, std::vector<std::wstring>& lines);

// What makes the menus message differ: the groups and their shown toolbars.
std::wstring zcwebMenuSignature();
