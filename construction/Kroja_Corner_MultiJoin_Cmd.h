// Kroja_Corner_MultiJoin_Cmd.h: a corner picked once in one size and closed in every size of the piece —
// the single-corner picking of the shape, then its multi-join run size by size — one class per shape.
#pragma once

#include <memory>

#include "construction/Kroja_Corner_Join_Cmd.h"
#include "construction/Kroja_Corner_MultiJoin.h"

class Kroja_Corner_MultiJoin_Cmd {
 public:
  static constexpr int kNoPiece = 374;  // the corner is in no piece, or its piece counts no pieces

  Kroja_Corner_MultiJoin_Cmd(int kind, std::unique_ptr<Kroja_Corner_Join_Cmd> single)
      : kind(kind), single(std::move(single)) {}
  virtual ~Kroja_Corner_MultiJoin_Cmd() = default;

  // Closes the corner in every size of the table, in table order: 0, 374, or the first failure (the sizes
  // before it stay joined); the view as it was. Needs TakeCorner first.
  virtual int Run();
  // Picks the corner's curves with the single-corner picking, then TakeCorner: 0, -5002 on Escape.
  virtual int Pick();
  // The corner's grade points and piece from the curves the single-corner join holds, and the multi-join
  // over that join: 0, 374 when they make no corner of a piece, 55 for a number out of range.
  int TakeCorner();

  int kind;
  std::unique_ptr<Kroja_Corner_Join_Cmd> single;
  std::unique_ptr<Kroja_Corner_MultiJoin> multi;  // made by TakeCorner
};

class Kroja_Corner_MultiJoin_ExtendCuts_Cmd : public Kroja_Corner_MultiJoin_Cmd {
 public:
  using Kroja_Corner_MultiJoin_Cmd::Kroja_Corner_MultiJoin_Cmd;
};
class Kroja_Corner_MultiJoin_ExtendOneSeam_Cmd : public Kroja_Corner_MultiJoin_Cmd {
 public:
  using Kroja_Corner_MultiJoin_Cmd::Kroja_Corner_MultiJoin_Cmd;
};
class Kroja_Corner_MultiJoin_ExtendBothSeam_Cmd : public Kroja_Corner_MultiJoin_Cmd {
 public:
  using Kroja_Corner_MultiJoin_Cmd::Kroja_Corner_MultiJoin_Cmd;
};
class Kroja_Corner_MultiJoin_Angle_Cmd : public Kroja_Corner_MultiJoin_Cmd {
 public:
  using Kroja_Corner_MultiJoin_Cmd::Kroja_Corner_MultiJoin_Cmd;
};
// The mirror choice made while picking goes with the join into every size.
class Kroja_Corner_MultiJoin_ByMirrors_Cmd : public Kroja_Corner_MultiJoin_Cmd {
 public:
  using Kroja_Corner_MultiJoin_Cmd::Kroja_Corner_MultiJoin_Cmd;
};

// The multi-corner command of the kind (0 to 5); none for another number.
std::unique_ptr<Kroja_Corner_MultiJoin_Cmd> MakeCornerMultiJoinCmd(int kind);
