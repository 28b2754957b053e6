// Add_To_Form_cmd.cpp: "Kroja:AddToForm".
#include "construction/Add_To_Form_cmd.h"

#include "construction/Kroja_Form.h"
#include "construction/Kroja_Part.h"
#include "module/LoadText.h"
#include "toolkit/KWordSelector.h"
#include "toolkit/Printer.h"
#include "toolkit/ToolkitStatus.h"
#include "toolkit/UI_Entity.h"

// Only a picked entity or a cancel ends the loop; a keyword sets the scope and the prompt comes
// again.
bool Add_To_Form_cmd::Pick(unsigned promptText, ZcDbObjectId& picked) {
  const CString group = LoadText(40247);
  for (;;) {
    KWordSelector selector(LoadText(promptText) + LoadText(40129) + L" " + LoadText(40128));
    selector.keywords.Add(group);
    selector.keywords.Add(LoadText(40249));
    CString keyword;
    const int rc = selector.SelectEntityOrKeyword(keyword);
    if (rc == 5006) {
      picked = selector.id;
      return true;
    }
    if (rc != -5005) return false;
    // Both picks write the same scope, so the last keyword given in either one holds.
    scope = keyword.CompareNoCase(group) == 0 ? kPickedGroup : kAllSizes;
  }
}

int Add_To_Form_cmd::Add() {
  Kroja_Form form;
  if (const int es = form.FromEntity(target); es != 0) return es;
  ZcDbObjectIdArray ids;
  ids.append(entity);
  if (scope == kPickedGroup) return form.AddEntities(ids);
  // The all-sizes path goes through the piece's record, found by the name and database that the
  // target's form supplied; the group path needs no record.
  Kroja_Part_Drawer record(form.pieceName, form.database);
  if (record.name.IsEmpty() || record.count < 1) return ToolkitStatus::kNothingHeld;
  return record.AddToAllSizes(ids);
}

void Add_To_Form_cmd::Execute() {
  if (!Pick(40254, entity)) return;
  UI_Entity picked(entity);
  picked.highlight(true);
  const bool haveTarget = Pick(40255, target);
  // Switched off before the result is checked, so that a cancelled second pick does not leave the
  // entity highlighted.
  picked.highlight(false);
  if (!haveTarget) return;
  if (const int es = Add(); es != 0) PrintStatus(es);
}
