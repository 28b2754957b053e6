// DescriptionTemplates.cpp: the label and header drawings, a label column and a value column in a frame.
#include "tests/module/pieces/DescriptionTemplates.h"

#include <initializer_list>

#include "host/db/ZcDbAttributeDefinition.h"
#include "host/db/ZcDbLine.h"
#include "host/db/ZcDbText.h"
#include "tests/module/pieces/TemplateDrawing.h"

namespace {

struct Row {
  const wchar_t* label;   // the plain text before the value
  const wchar_t* tag;
  const wchar_t* value;   // the default text, variables included
  const wchar_t* prompt;
};

Zcad::ErrorStatus Frame(ZcDbDatabase& db, double width, double height) {
  const ZcGePoint3d corners[] = {{0, 0, 0}, {width, 0, 0}, {width, -height, 0}, {0, -height, 0}};
  for (int i = 0; i < 4; ++i) {
    if (auto es = AppendToTemplate(db, new ZcDbLine(corners[i], corners[(i + 1) % 4])); es != Zcad::eOk) return es;
  }
  return Zcad::eOk;
}

// How the rows are laid out: the value column starts `labelColumns` text heights right of the texts' left
// edge; a framed label hangs right and down from its insertion point, an unframed one is centred across
// it and starts just below it (so a piece label sits under the piece's grain line and crosses nothing).
struct RowsLayout {
  double labelColumns = 9;
  bool framed = true;
};

Zcad::ErrorStatus WriteRows(const wchar_t* path, double height, std::initializer_list<Row> rows,
                            RowsLayout layout = {}) {
  ZcDbDatabase db;
  const double step = height * 1.6, labelWidth = height * layout.labelColumns, width = height * 30;
  const double left = layout.framed ? height * 0.5 : -(labelWidth + height * 8) / 2;
  double y = layout.framed ? -step : -height * 1.5;
  for (const Row& row : rows) {
    auto* label = new ZcDbText(ZcGePoint3d(left, y, 0), row.label);
    label->setHeight(height);
    if (auto es = AppendToTemplate(db, label); es != Zcad::eOk) return es;
    auto* value = new ZcDbAttributeDefinition(ZcGePoint3d(left - height * 0.5 + labelWidth, y, 0), row.value,
                                              row.tag, row.prompt);
    value->setHeight(height);
    if (auto es = AppendToTemplate(db, value); es != Zcad::eOk) return es;
    y -= step;
  }
  if (layout.framed) {
    if (auto es = Frame(db, width, -y - step + height * 1.5); es != Zcad::eOk) return es;
  }
  return db.saveAs(path);
}

}  // namespace

Zcad::ErrorStatus WritePartDescriptionTemplate(const wchar_t* path, double height) {
  return WriteRows(path, height,
                   {{L"Model:", L"MODEL", L"<PROJ>", L"Model"},
                    {L"Element:", L"PART", L"<PART>", L"Piece"},
                    {L"Rozmiar:", L"SIZE", L"<SIZE>", L"Size"},
                    {L"Materia\u0142:", L"MATERIAL", L"", L"Material"},
                    {L"Data:", L"DATE", L"<DATE>", L"Date"}});
}

Zcad::ErrorStatus WritePartSetHeaderTemplate(const wchar_t* path, double height) {
  return WriteRows(path, height,
                   {{L"Model:", L"MODEL", L"<PROJ>", L"Model"},
                    {L"Rozmiary:", L"SIZES", L"<SIZES>", L"Sizes"},
                    {L"Bazowy:", L"BASESIZE", L"<BASESIZE>", L"Base size"},
                    {L"Data:", L"DATE", L"<DATE>", L"Date"},
                    {L"Autor:", L"AUTHOR", L"<LOGIN>", L"Author"}});
}

Zcad::ErrorStatus WriteFormDescriptionTemplate(const wchar_t* path, double height) {
  return WriteRows(path, height,
                   {{L"Model:", L"MODEL", L"<MODEL>", L"Model"},
                    {L"Element:", L"PART", L"<PART>", L"Piece"},
                    {L"Rozmiar:", L"SIZE", L"<SIZE>", L"Size"},
                    {L"Materia\u0142:", L"MATERIAL", L"<MATERIAL>", L"Material"}},
                   {.labelColumns = 9, .framed = false});
}

Zcad::ErrorStatus WriteLayoutDescriptionTemplate(const wchar_t* path, double height) {
  return WriteRows(path, height,
                   {{L"Uk\u0142ad:", L"MODEL", L"<PROJ>", L"Layout"},
                    {L"Szeroko\u015b\u0107:", L"WIDTH", L"<WIDTH>", L"Width"},
                    {L"D\u0142ugo\u015b\u0107:", L"LENGTH", L"<USEDLENGTH>", L"Used length"},
                    {L"Wykorzystanie:", L"EFFICIENCY", L"<EFFICIENCY>", L"Efficiency"},
                    {L"Liczba form:", L"PIECES", L"<PIECES>", L"Pieces"},
                    {L"Na komplet:", L"PERPIECE", L"<USEPERPIECE>", L"Use per garment"},
                    {L"Data:", L"DATE", L"<DATE>", L"Date"}},
                   {.labelColumns = 13, .framed = true});
}
