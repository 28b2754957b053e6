// MultiCorner_cmd.cpp: "Kroja:MultiCorner".
#include "construction/MultiCorner_cmd.h"

#include "construction/Corner_Cmd.h"
#include "construction/Kroja_Corner_Join_Cmd.h"
#include "construction/Kroja_Corner_MultiJoin_Cmd.h"
#include "toolkit/ErrorHandler.h"
#include "toolkit/PreparedCommands.h"
#include "toolkit/Printer.h"

namespace {

constexpr int kCancelled = -11;

// The message of a failed corner: a box for the searches' failures (with the size they failed in), a line
// on the command line for any other.
void Report(int rc, const CString& size) {
  int code = 0;
  switch (rc) {
    case Kroja_Corner_MultiJoin::kNoCutLineBetween: code = -103; break;
    case Kroja_Corner_MultiJoin::kNumberOutOfRange: code = -102; break;
    case Kroja_Corner_MultiJoin::kNoCurveNear: code = -104; break;
    case Kroja_Corner_MultiJoin::kNoOutlineBetween: code = -105; break;
    default: ReportCornerFailure(rc); return;
  }
  Kroja_ErrorHandler(code, size).showMessage();
}

}  // namespace

void MultiCorner_cmd::Execute() {
  int kind = 0;
  if (AskCornerKind(kind) != 0) return;
  std::unique_ptr<Kroja_Corner_MultiJoin_Cmd> corner = MakeCornerMultiJoinCmd(kind);
  int rc = corner->Pick();
  if (rc == RTCAN) {
    Kroja_ErrorHandler(kCancelled, L"").printMessage();
    return;
  }
  if (rc == 0) {
    UndoBegin();
    UndoMark();
    rc = corner->Run();
    UndoEnd();
  }
  if (rc != 0) Report(rc, corner->multi ? corner->multi->size.name : CString());
  RegenDrawing();
}
