#!/usr/bin/python3
"""dxf_vs_ezdxf.py BUILD_DIR: runs bench_dxf, then python3-ezdxf on the same 100,000-entity file, and prints
both speeds and their ratios. Needs Debian's python3-ezdxf (run with /usr/bin/python3)."""
import json, os, subprocess, sys, tempfile, time

import ezdxf

ENTITIES = 100_000


def ours(bench, path):
    env = dict(os.environ, KROJA_DXF_BENCH_FILE=path)
    out = subprocess.run([bench, "--benchmark_format=json"], env=env, check=True, capture_output=True, text=True)
    runs = {b["name"].split("/")[0]: b for b in json.loads(out.stdout)["benchmarks"]}
    return runs


def theirs(path):
    start = time.perf_counter()
    doc = ezdxf.readfile(path)
    read = time.perf_counter() - start
    with tempfile.TemporaryDirectory() as tmp:
        start = time.perf_counter()
        doc.saveas(os.path.join(tmp, "again.dxf"))
        write = time.perf_counter() - start
    return ENTITIES / read, ENTITIES / write


def main(build):
    bench = os.path.join(build, "bench", "bench_dxf")
    with tempfile.TemporaryDirectory() as tmp:
        path = os.path.join(tmp, "bench.dxf")
        runs = ours(bench, path)
        ez_read, ez_write = theirs(path)
    read, write = runs["BM_DxfReadFile"]["entities/s"], runs["BM_DxfWrite"]["entities/s"]
    print(f"{'':8}{'ours':>14}{'ezdxf':>14}{'ratio':>8}")
    print(f"{'read':8}{read:>12.0f}/s{ez_read:>12.0f}/s{read / ez_read:>7.1f}x")
    print(f"{'write':8}{write:>12.0f}/s{ez_write:>12.0f}/s{write / ez_write:>7.1f}x")
    print(f"heap while reading: {runs['BM_DxfReadFile']['peak_B/entity']:.0f} B/entity peak, "
          f"{runs['BM_DxfRead']['held_B/entity']:.0f} B/entity held by the drawing "
          f"(file: {runs['BM_DxfRead']['file_B/entity']:.0f} B/entity, mapped)")


if __name__ == "__main__":
    if len(sys.argv) != 2:
        sys.exit(__doc__)
    main(sys.argv[1])
