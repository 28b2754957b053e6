// Kroja_Form_To_Plot.h: the description of one layout piece block — model, piece, size, side and lines —
// its name and the name read back, and the block built on demand from the model drawing: the lines asked
// for, mirrored for the side, turned to the grain line, centred, filled with a region, coloured like the size.
#pragma once

#include "host/db/ZcDbObjectId.h"
#include "host/ge/ZcGeVector3d.h"
#include "host/win/CString.h"

class Kroja_Form_To_Plot {
 public:
  enum Direction { kSingle = 0, kLeft = 1, kRight = 2, kTop = 3, kBottom = 4 };
  enum Lines { kCutLines = 0, kSewingLines = 1, kBothLines = 2 };

  // Statuses.
  static constexpr int kEmptyPieceName = 3;
  static constexpr int kNoSizeGroup = 20;
  static constexpr int kEmptyGroupOrNoBlock = 600;
  static constexpr int kNoEntities = 130;
  static constexpr int kNoDatabase = 124;
  static constexpr int kBlockMissing = 379;
  static constexpr wchar_t kSeparator = L'|';

  Kroja_Form_To_Plot() = default;
  Kroja_Form_To_Plot(const CString& modelPath, const CString& pieceName, const CString& sizeName, int direction,
                     int lines, double rotation = 0)
      : modelPath(modelPath), pieceName(pieceName), sizeName(sizeName), direction(direction), lines(lines),
        rotation(rotation) {}
  virtual ~Kroja_Form_To_Plot() = default;

  // model base name | piece | size | direction letter | lines letter; empty without model, piece or size.
  CString BlockName() const;
  // A layout piece block name split back into its fields (missing ones empty, codes then at their
  // defaults); the model path holds the model's base name.
  static Kroja_Form_To_Plot FromBlockName(const CString& blockName);
  static CString DirectionLetter(int direction);
  static CString LinesLetter(int lines);

  // Finds the block of this description, or builds it from the model drawing: 0 or a status.
  virtual int LoadPart(const CString& piece);
  // 0 with the block id set, 379 when the drawing has no block of the composed name.
  virtual int FindBlock();
  virtual int BuildBlock();
  // The first leader of the block (the grain line): its last vertex minus its first; the zero vector
  // without one, the X axis without a block.
  virtual ZcGeVector3d GetDirection() const;
  // Turns the content so the grain line runs along +X.
  virtual int NormalizeToThread();

  // The area of the first region of the block definition (0 without one, -1 when it has no area).
  static double PieceArea(const ZcDbObjectId& block);

  CString modelPath;
  CString pieceName;
  CString sizeName;
  int direction = kSingle;
  int lines = kBothLines;
  double rotation = 0;  // degrees, applied when the block is placed
  ZcDbObjectId blockId;

 private:
  int CopyPiece(class ZWSideDatabase& model);
  void TagMaterial(ZcDbDatabase* model) const;
  int NormalizeSite();
  int NormalizeBBox();
  void Fill() const;
  int FillByCutLines() const;
  int NormalizeLayer();
  int NormalizeColor();
  int Entities(ZcDbObjectIdArray& ids) const;
};
