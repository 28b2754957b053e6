// Thread_cmd.cpp: "Kroja:Direction".
#include "construction/Thread_cmd.h"

#include "construction/Kroja_Thread.h"
#include "module/LoadText.h"
#include "toolkit/Printer.h"
#include "toolkit/ZWUserInput.h"

// Draws one thread after another from pairs of picked points until either prompt ends without a
// point; each round starts with a fresh Kroja_Thread, and the leaders are gathered in `drawn`.
void Thread_cmd::Execute() {
  for (;;) {
    Kroja_Thread thread;
    if (GetPoint(nullptr, LoadText(40002), /*toWorld=*/true, thread.first) != RTNORM) return;
    if (GetPoint(&thread.first, LoadText(40003), /*toWorld=*/true, thread.second) != RTNORM) return;
    const int rc = thread.Draw();
    if (rc == Kroja_Thread::kPointsTooClose) continue;
    drawn.append(thread.leader);
    if (rc == Kroja_Thread::kOutsidePieces) PrintText(LoadText(44101), /*newLineFirst=*/true);
    else if (rc != 0) PrintStatus(rc);
  }
}
