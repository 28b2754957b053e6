// Layout_property.h: the layout's properties in the repository dialog — the repository file the list is
// kept in, the fabric's width and length, and the figures of the layout in the drawing (used length,
// efficiency, pieces placed), which the user reads but cannot change.
#pragma once

#include "ui/UI_PropertiesGrid.h"

class Layout_property;

// The file property of the repository file: choosing one takes its width and length; a file of the
// other kind (a layout size file) is refused, and the property keeps the file it had.
class LayoutSaverSelector : public UI_PropertiesFileProperty {
 public:
  explicit LayoutSaverSelector(Layout_property& grid);
  void OnClickButton(CPoint point) override;

 private:
  Layout_property& grid_;
};

class Layout_property : public UI_PropertiesGrid {
 public:
  enum Item { kFile = 0, kWidth = 1, kLength = 2, kFigures = 3 };
  enum Figure { kUsedLength = 0, kEfficiency = 1, kPieces = 2 };

  // The group and its items; the name column takes half the width.
  void Build();

  CString LayoutFilePath() const;
  void SetLayoutFilePath(const CString& path);
  double Width() const;
  double Length() const;
  void SetWidth(double width);
  void SetLength(double length);
  // The figures of the layout in the drawing as it is now.
  void RefreshFigures();
  // The figure as the grid shows it.
  CString FigureText(int figure) const;

  // Takes width and length from a repository file; false (nothing changed, the user told) for a
  // layout size file or a file that does not read.
  bool TakeSizeFrom(const CString& path);

 private:
  CMFCPropertyGridProperty* Sub(int item) const;
  CMFCPropertyGridProperty* FigureItem(int figure) const;
};
