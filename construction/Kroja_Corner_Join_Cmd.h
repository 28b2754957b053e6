// Kroja_Corner_Join_Cmd.h: the picking of one corner of each shape — the curves asked for one by one, each
// staying highlighted until the picking ends — and the run of its join with the view kept as it was.
#pragma once

#include <memory>
#include <utility>
#include <vector>

#include "construction/Kroja_Corner.h"

class Kroja_Corner_Join_Cmd {
 public:
  explicit Kroja_Corner_Join_Cmd(std::unique_ptr<Kroja_Corner> join) : join(std::move(join)) {}
  virtual ~Kroja_Corner_Join_Cmd() = default;

  // Asks for the curves of the shape (the outline, A and B by default): 0, or -5002 on Escape.
  virtual int Pick();
  // The join, with the view saved, the corner zoomed to and the view restored after: the join's status.
  int Run();

  std::unique_ptr<Kroja_Corner> join;

 protected:
  // Picks the curves in order with their prompts (text numbers) into the ids.
  static int PickCurves(const std::vector<std::pair<int, ZcDbObjectId*>>& wanted);
};

// Only the two cut lines.
class Kroja_Corner_Join_ExtendBothCut_Cmd : public Kroja_Corner_Join_Cmd {
 public:
  using Kroja_Corner_Join_Cmd::Kroja_Corner_Join_Cmd;
  int Pick() override;
};

class Kroja_Corner_Join_ExtendOneSeam_Cmd : public Kroja_Corner_Join_Cmd {
 public:
  using Kroja_Corner_Join_Cmd::Kroja_Corner_Join_Cmd;
};

// The second outline first, then the outline, A and B.
class Kroja_Corner_Join_ExtendBothSeam_Cmd : public Kroja_Corner_Join_Cmd {
 public:
  using Kroja_Corner_Join_Cmd::Kroja_Corner_Join_Cmd;
  int Pick() override;
};

class Kroja_Corner_Join_Angle_Cmd : public Kroja_Corner_Join_Cmd {
 public:
  using Kroja_Corner_Join_Cmd::Kroja_Corner_Join_Cmd;
};

// The outline and A; both mirror images of A shown, the user points near the one to keep, then picks B.
class Kroja_Corner_Join_ByMirrors_Cmd : public Kroja_Corner_Join_Cmd {
 public:
  using Kroja_Corner_Join_Cmd::Kroja_Corner_Join_Cmd;
  int Pick() override;
};

// The picking of the kind (0 to 5) with its join; none for another number.
std::unique_ptr<Kroja_Corner_Join_Cmd> MakeCornerJoinCmd(int kind);

// Runs "_REGEN".
void RegenDrawing();
