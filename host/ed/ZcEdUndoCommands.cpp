// ZcEdUndoCommands.cpp: UNDO (BEgin, End, Mark, Back, a number of steps) and U, on the drawing's journal.
#include <vector>

#include "host/db/ZcDbDatabase.h"
#include "host/ed/ZcEdCommand.h"
#include "host/ed/ZcEdCommandKit.h"
#include "host/ed/ZcEdConsole.h"
#include "host/ed/ZcEdHostCommands.h"
#include "host/ed/ZcEdInput.h"
#include "host/ed/ZcEdInputParse.h"
#include "host/rx/ZcEdCommandStack.h"

namespace {

using namespace zced_kit;

// Marks are journal depths: BACK undoes steps until the count of steps at the mark.
struct UndoMarks {
  ZcDbDatabase* db = nullptr;
  std::vector<int> marks;
};

// One static slot serves one database at a time, told apart by its pointer. Asking for another
// database replaces the slot with an empty list, so the marks of the former drawing are gone even
// if that drawing is asked for again later.
UndoMarks& marksFor(ZcDbDatabase* db) {
  static UndoMarks m;
  if (m.db != db) m = UndoMarks{db, {}};
  return m;
}

// The first undo() that does not return eOk ends the loop, so asking for 10 steps when 3 can be
// undone undoes those and returns 3.
int undoSteps(ZcDbDatabase* db, int steps) {
  int done = 0;
  while (done < steps && db->undoJournal().undo() == Zcad::eOk) ++done;
  return done;
}

void undoOne() {
  ZcDbDatabase* db = requireDrawing();
  if (!db) return;
  if (undoSteps(db, 1) == 0) zcutPrintf(L"\nNothing to undo.");
}

void undoBack(ZcDbDatabase* db) {
  UndoMarks& m = marksFor(db);
  int target = 0;
  if (!m.marks.empty()) {
    target = m.marks.back();
    m.marks.pop_back();
  }
  // A mark at 5 with the journal now at 8 gives 3 steps. Single undos may have gone below the mark
  // in the meantime, which makes the difference negative; the next line turns that into no steps
  // at all.
  int steps = db->undoJournal().undoCount() - target;
  undoSteps(db, steps > 0 ? steps : 0);
  if (m.marks.empty() && target == 0) zcutPrintf(L"\nEverything has been undone");
}

// A number of steps, or an option; Enter undoes one step.
void undoCommand() {
  ZcDbDatabase* db = requireDrawing();
  if (!db) return;
  static const ZcEdKeywordList kOptions(L"BEgin End Mark Back");
  for (;;) {
    std::wstring line;
    if (!zcedReadLine(L"\nEnter the number of operations to undo or [BEgin/End/Mark/Back] <1>: ", line) ||
        zcedIsCancel(line))
      return cancelled();
    std::wstring_view answer = zcedTrim(line);
    int count = 0;
    std::wstring option;
    if (answer.empty()) {
      undoSteps(db, 1);
    } else if (zcedParseInt(answer, count) && count > 0) {
      // Zero and negative numbers do not get here: they go on to the keyword match below instead.
      undoSteps(db, count);
    } else if (kOptions.match(answer, option)) {
      if (option == L"BEgin") db->undoJournal().beginGroup();
      if (option == L"End" && db->undoJournal().endGroup() != Zcad::eOk) zcutPrintf(L"\nNo group to end.");
      if (option == L"Mark") marksFor(db).marks.push_back(db->undoJournal().undoCount());
      if (option == L"Back") undoBack(db);
    } else {
      zcedWrite(L"\nRequires an integer value or option keyword.");
      continue;
    }
    return;
  }
}

}  // namespace

namespace zced_kit {

void registerUndoCommands(ZcEdCommandStack* stack) {
  stack->addCommand(kZcEdHostGroup, L"UNDO", L"UNDO", 0, undoCommand);
  stack->addCommand(kZcEdHostGroup, L"U", L"U", 0, undoOne);
}

}  // namespace zced_kit
