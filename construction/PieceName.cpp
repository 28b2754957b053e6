// PieceName.cpp: the rules of piece names and their refusals.
#include "construction/PieceName.h"

#include "construction/Kroja_Form.h"
#include "module/LoadText.h"
#include "toolkit/Printer.h"
#include "toolkit/UI_Group.h"

namespace {

constexpr unsigned kNameInUseText = 44001;
constexpr unsigned kNameEmptyText = 44002;
constexpr unsigned kNameWithSeparatorText = 44003;

}  // namespace

unsigned PieceNameRefusal(const CString& name, const CString& current) {
  CString trimmed = name;
  trimmed.Trim();
  // Trimming serves this test alone, so a name of blanks is refused; the later checks take the
  // name as given, outer blanks included.
  if (trimmed.IsEmpty()) return kNameEmptyText;
  if (name.Find(Kroja_Form::kSeparator) >= 0) return kNameWithSeparatorText;
  // A name is taken when its base-size group exists (Find answers 0). The default empty `current`
  // exempts nothing, because an empty name has already been refused above.
  if (name != current && UI_Group().Find(name + Kroja_Form::kSeparator + Kroja_Form::kBaseSizeName) == 0)
    return kNameInUseText;
  return 0;
}

bool AcceptPieceName(const CString& name, const CString& current) {
  const unsigned refusal = PieceNameRefusal(name, current);
  if (refusal == 0) return true;
  CString message;
  message.Format(LoadText(refusal), name.GetString());
  PrintText(message, /*newLineFirst=*/true);
  return false;
}
