// Kroja_Corner_MultiJoin.h: one corner closed again in another size — the shape's curves of that size
// found through the corner's grade points in the piece's size group, then joined — one class per shape.
#pragma once

#include <memory>

#include "construction/Kroja_Corner.h"
#include "grading/Kroja_Size.h"

class Kroja_Corner_MultiJoin {
 public:
  // Statuses of the search.
  static constexpr int kNumberOutOfRange = 55;
  static constexpr int kNoCurveNear = 130;   // no curve of the layer at one of the grade points
  static constexpr int kNoCutLineBetween = 22;
  static constexpr int kNoOutlineBetween = 551;

  explicit Kroja_Corner_MultiJoin(std::unique_ptr<Kroja_Corner> join) : join(std::move(join)) {}
  virtual ~Kroja_Corner_MultiJoin() = default;

  // Puts the shape's curves of the current size into the join: 0 or a status of the search.
  virtual int FindCurves() = 0;
  // Finds the size's curves and joins them: 0, a status of the search or the join's.
  int JoinInSize(const Kroja_Size& size);

  std::unique_ptr<Kroja_Corner> join;
  CString pieceName;
  Kroja_Size size;  // the current size
  CornerGradePoints numbers;
  int nextNumber = 1;  // one more than the largest grade-point number of the piece

 protected:
  // The first cut line (outline) of the current size near both grade points.
  int FindCut(int g1, int g2, ZcDbObjectId& id) const;
  int FindOutline(int g1, int g2, ZcDbObjectId& id) const;
  bool InRange(int g) const { return g >= 1 && g < nextNumber; }

 private:
  int Find(int g1, int g2, bool cut, ZcDbObjectId& id) const;
};

// Both cut lines; all three numbers must be in range.
class Kroja_Corner_MultiJoin_ExtendCuts : public Kroja_Corner_MultiJoin {
 public:
  using Kroja_Corner_MultiJoin::Kroja_Corner_MultiJoin;
  int FindCurves() override;
};

// Both cut lines and the outline from the corner to the outline's other end.
class Kroja_Corner_MultiJoin_ExtendOneSeam : public Kroja_Corner_MultiJoin {
 public:
  using Kroja_Corner_MultiJoin::Kroja_Corner_MultiJoin;
  int FindCurves() override;
};

// Both cut lines, the outline and the second outline (the seam of the other cut line).
class Kroja_Corner_MultiJoin_ExtendBothSeam : public Kroja_Corner_MultiJoin_ExtendOneSeam {
 public:
  using Kroja_Corner_MultiJoin_ExtendOneSeam::Kroja_Corner_MultiJoin_ExtendOneSeam;
  int FindCurves() override;
};

class Kroja_Corner_MultiJoin_Angle : public Kroja_Corner_MultiJoin_ExtendOneSeam {
 public:
  using Kroja_Corner_MultiJoin_ExtendOneSeam::Kroja_Corner_MultiJoin_ExtendOneSeam;
};

class Kroja_Corner_MultiJoin_ByMirrors : public Kroja_Corner_MultiJoin_ExtendOneSeam {
 public:
  using Kroja_Corner_MultiJoin_ExtendOneSeam::Kroja_Corner_MultiJoin_ExtendOneSeam;
};

// The multi-join of the kind (0 to 5) around that kind's join; none for another number.
std::unique_ptr<Kroja_Corner_MultiJoin> MakeCornerMultiJoin(int kind, std::unique_ptr<Kroja_Corner> join);
