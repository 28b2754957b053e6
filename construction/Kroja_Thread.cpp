// Kroja_Thread.cpp: a grain line drawn and added to its piece in every size.
#include "construction/Kroja_Thread.h"

#include "construction/Kroja_Part.h"
#include "construction/Kroja_Parts.h"
#include "toolkit/UI_Entity.h"
#include "toolkit/ZWDrawer.h"
#include "toolkit/ZWVariable.h"

// Draws the leader before looking for its piece, so the search can fail with the leader already in
// the drawing. The layer is set before AddToAllSizes makes the clones, so that they take it over.
int Kroja_Thread::Draw() {
  const int drawn = ZWDrawer::DrawLeader(first, second, GetRealVar(L"DIMASZ"), GetRealVar(L"DIMSCALE"), leader);
  if (drawn != 0) return drawn;
  UI_Entity(leader).setLayer(L"0");
  Kroja_Parts parts;
  parts.Load();
  Kroja_Part piece;
  if (!parts.PieceAtPoint(first.x, first.y, piece) || piece.name.IsEmpty()) return kOutsidePieces;
  ZcDbObjectIdArray ids;
  ids.append(leader);
  return Kroja_Part_Drawer(piece.name).AddToAllSizes(ids);
}
