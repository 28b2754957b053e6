#!/usr/bin/python3
"""big_drawings.py BUILD_DIR: the big-drawing goals in one run. Runs the benchmarks bench_open_save,
bench_render_preview and bench_ed_selection (which write their mixed drawings with bench/db/mixed_drawing.py
when the temporary folder does not hold them yet), reads and writes the 100,000-entity drawing with
python3-ezdxf beside them, and prints each figure with its goal. Needs Debian's python3-ezdxf (run with
/usr/bin/python3)."""
import json
import os
import subprocess
import sys
import tempfile
import time

import ezdxf


def bench(build, name, pattern, repetitions=None):
    """The runs of a benchmark by name; of repeated runs the fastest (other work on the machine only adds
    time)."""
    args = [os.path.join(build, "bench", name), "--benchmark_format=json", f"--benchmark_filter={pattern}"]
    if repetitions:
        args.append(f"--benchmark_repetitions={repetitions}")
    out = subprocess.run(args, check=True, capture_output=True, text=True)
    best = {}
    for b in json.loads(out.stdout)["benchmarks"]:
        if b.get("run_type", "iteration") != "iteration":
            continue
        key = b["name"].split("/iterations")[0].split("/min_time")[0].split("/repeats")[0].split("/manual_time")[0]
        if key not in best or b["real_time"] < best[key]["real_time"]:
            best[key] = b
    return best


def seconds(run):
    scale = {"ns": 1e-9, "us": 1e-6, "ms": 1e-3, "s": 1.0}[run["time_unit"]]
    return run["real_time"] * scale


def ezdxf_open_save(path):
    start, cpu = time.perf_counter(), time.process_time()
    doc = ezdxf.readfile(path)
    with tempfile.TemporaryDirectory() as tmp:
        doc.saveas(os.path.join(tmp, "again.dxf"))
    return time.perf_counter() - start, time.process_time() - cpu


def main(build):
    rows = []

    def row(what, value, goal, met):
        rows.append((what, value, goal, "met" if met else "NOT MET"))

    # A process's speed on this shared machine depends on where it lands (runs of one build differ by a third,
    # process to process, while the repetitions inside one process agree): both sides are run three times,
    # taking turns, and each keeps its fastest.
    drawing = os.path.join(tempfile.gettempdir(), "kroja-bench-mixed-100000.dxf")
    ours = big = None
    timed = []
    for _ in range(3):
        runs = bench(build, "bench_open_save", "OpenSave")
        if ours is None or runs["OpenSave/100000"]["real_time"] < ours["real_time"]:
            ours = runs["OpenSave/100000"]
        if big is None or runs["OpenSave/400000"]["real_time"] < big["real_time"]:
            big = runs["OpenSave/400000"]
        timed.append(subprocess.run([sys.executable, __file__, "--ezdxf-once", drawing], check=True,
                                    capture_output=True, text=True).stdout.split())
    theirs, theirs_cpu = min(float(t[0]) for t in timed), min(float(t[1]) for t in timed)
    speed = theirs / seconds(ours)
    row("open+save 100k: krojacad / ezdxf", f"{seconds(ours):.3f} s / {theirs:.2f} s = {speed:.1f}x faster",
        ">= 20x", speed >= 20)
    row("  the same in processor time", f"{ours['cpu_s']:.3f} s / {theirs_cpu:.2f} s = "
        f"{theirs_cpu / ours['cpu_s']:.1f}x", ">= 20x", theirs_cpu / ours["cpu_s"] >= 20)
    row("peak resident memory, 100k", f"{ours['peak_B/entity']:.0f} B/entity ({ours['peak_MiB']:.1f} MiB)",
        "< 1024 B/entity", ours["peak_B/entity"] < 1024)
    growth = seconds(big) / seconds(ours)
    row("open+save growth 100k -> 400k", f"time(4N)/time(N) = {growth:.2f}", "<= 4.4", growth <= 4.4)

    preview = bench(build, "bench_render_preview", "Preview", repetitions=3)["Preview/100000"]
    row("preview of 100k (first, on a drawing just read)", f"{preview['first_ms']:.1f} ms", "< 100 ms",
        preview["first_ms"] < 100)
    row("preview of 100k (again)", f"{seconds(preview) * 1e3:.1f} ms", "< 100 ms", seconds(preview) < 0.1)
    row("heap the preview leaves", f"{preview['kept_B/entity']:.0f} B/entity (cached boxes), "
        f"{preview['kept_later_B']:.0f} B after", "nothing but boxes", preview["kept_later_B"] < 100000)

    sel = bench(build, "bench_ed_selection", "SelectAll|CrossingHalf|InsertThenCrossing", repetitions=5)
    for kind in ("SelectAll", "CrossingHalf", "SelectAllCold", "CrossingHalfCold"):
        for n in (50000, 100000, 200000):
            ratio = seconds(sel[f"{kind}/{2 * n}"]) / seconds(sel[f"{kind}/{n}"])
            row(f"{kind} {n // 1000}k -> {2 * n // 1000}k", f"time(2N)/time(N) = {ratio:.2f}", "<= 2.2", ratio <= 2.2)
    for n in (100, 200):
        ratio = seconds(sel[f"InsertThenCrossing/{2 * n}"]) / seconds(sel[f"InsertThenCrossing/{n}"])
        builds = sel[f"InsertThenCrossing/{2 * n}"]["index_builds"]
        row(f"insert + crossing loop {n} -> {2 * n} pieces", f"time(2N)/time(N) = {ratio:.2f}, index built "
            f"{builds:.0f}x", "linear (about 2), built once", ratio <= 2.6 and builds <= 1)

    width = max(len(r[0]) for r in rows)
    for what, value, goal, verdict in rows:
        print(f"{what:<{width}}  {value:<48} goal {goal:<28} {verdict}")


if __name__ == "__main__":
    if len(sys.argv) == 3 and sys.argv[1] == "--ezdxf-once":  # one timed read + write, in a process of its own
        print(*ezdxf_open_save(sys.argv[2]))
        sys.exit(0)
    if len(sys.argv) != 2:
        sys.exit(__doc__)
    main(sys.argv[1])
