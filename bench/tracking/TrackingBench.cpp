// TrackingBench.cpp: one tracking step of the measuring tape on a spline of 200 fit points — the cursor
// snapped to the spline, the curve under it chosen, the length along it to the cursor, and the length
// dialog's text (or the live length text) updated.
#include <benchmark/benchmark.h>

#include <cmath>

#include "construction/Kroja_Miarka.h"
#include "construction/Kroja_Observer_dlg.h"
#include "construction/Measure_Text.h"
#include "host/db/ZcDbSpline.h"
#include "host/ed/ZcEdCommandKit.h"
#include "host/ed/ZcEdDocManager.h"
#include "host/win/WinResources.h"

namespace {

constexpr int kFitPoints = 200;
constexpr int kCursorStops = 97;  // positions the cursor visits along the spline, in turn

void RegisterDialog() {
  static const char kTemplate[] = "DIALOG 8008 0 0 160 44 \"\"\nCONTROL edit 8011 8 12 144 18 \"\" readonly\n";
  static const ZcwinResource items[] = {
      {"dialogs", "8008", reinterpret_cast<const unsigned char*>(kTemplate), sizeof kTemplate - 1}};
  static const ZcwinResourceTable table = {kZcwinResourceTableVersion, 1, items};
  static int tag = 0;
  zcwinRegisterResources(reinterpret_cast<HINSTANCE>(&tag), &table);
  AfxSetResourceHandle(reinterpret_cast<HINSTANCE>(&tag));
}

// A wavy spline 2,000 units long across, with a start point at its beginning.
ZcGePoint3d WavyPoint(double t) { return ZcGePoint3d(t * 10.0, 40.0 * std::sin(t / 8.0), 0); }

template <class Watcher>
void TrackingStep(benchmark::State& state, Watcher& watcher) {
  ZcGePoint3dArray fit;
  for (int i = 0; i < kFitPoints; ++i) fit.append(WavyPoint(i));
  const ZcDbObjectId spline = zced_kit::addToModelSpace(new ZcDbSpline(fit));
  Kroja_Miarka tape;
  tape.Attach(&watcher);
  tape.Announce();
  tape.startPoint = tape.endPoint = WavyPoint(0);
  tape.SetBaseCurve(spline);
  int stop = 0;
  for (auto _ : state) {
    tape.lastCursor = WavyPoint(1 + (kFitPoints - 3) * double(stop) / kCursorStops) + ZcGeVector3d(0, 0.5, 0);
    stop = (stop + 1) % kCursorStops;
    tape.PointerMoved();
    benchmark::DoNotOptimize(tape.endPoint);
  }
}

void BM_TrackingStepWithLengthDialog(benchmark::State& state) {
  zcDocManagerPtr()->newDocument();
  RegisterDialog();
  {
    Kroja_Observer_dlg dialog;
    dialog.Open(0);
    TrackingStep(state, dialog);
  }
  zcDocManagerPtr()->closeDocument();
}
BENCHMARK(BM_TrackingStepWithLengthDialog)->Unit(benchmark::kMicrosecond);

void BM_TrackingStepWithLiveText(benchmark::State& state) {
  zcDocManagerPtr()->newDocument();
  {
    Measure_Text text;
    TrackingStep(state, text);
  }
  zcDocManagerPtr()->closeDocument();
}
BENCHMARK(BM_TrackingStepWithLiveText)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
