// TiledPdf.h: a sheet printed 1:1 on office paper — pages in rows and columns with margins, overlap,
// alignment crosses and row/column labels, and a 50 mm test square on the first page — or on one page
// at a scale.
#pragma once

#include <string>

#include "exchange/PlotSheet.h"

enum class PaperSize { A4, A3, Letter };

struct TileOptions {
  PaperSize paper = PaperSize::A4;
  double margin = 10.0;   // mm, unprinted at every edge
  double overlap = 10.0;  // mm that each page repeats of its neighbours
};

// Width and height of the paper in millimetres, upright.
void PaperMillimetres(PaperSize paper, double& width, double& height);

// The pages the sheet needs; 0 with `error` when the file cannot be written.
int WriteTiledPdf(const PlotSheet& sheet, const TileOptions& options, const std::string& path, std::string& error);

// One page as large as the sheet at the scale (0.2 for 1:5) plus the margins and the test square.
int WriteScaledPdf(const PlotSheet& sheet, double scale, double margin, const std::string& path, std::string& error);

// The test square's side and its place from the page's top-left corner (mm), for whoever checks a print.
constexpr double kTestSquare = 50.0;
constexpr double kTestSquareInset = 5.0;  // from the printable area's corner
