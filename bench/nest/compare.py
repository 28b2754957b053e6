#!/usr/bin/env python3
# Runs kroja-nest on a set of instances with several seeds, a few processes at a time, and prints the mean, least
# and greatest density per instance, so that a change to the search can be judged against its run-to-run noise.
#
#   bench/nest/compare.py [--bin build/bin/kroja-nest] [--data DIR] [--time 30] [--seeds 3] [--jobs 4]
#                         [--threads 2] [--save RESULTS.json] [--against EARLIER.json] [INSTANCE ...]
#
# Defaults: the instances where the search is furthest from the best published densities, 3 seeds x 30 s, four
# processes of two threads at a time (eight search threads: the machine is shared). --save writes every run's
# density and its progress (length over time); --against prints an earlier saved run's means beside this one's.
import argparse
import concurrent.futures
import json
import os
import re
import statistics
import subprocess
import sys
import tempfile

DEFAULT_INSTANCES = ["gardeyn4", "gardeyn5", "gardeyn6", "jakobs2", "gardeyn9", "shapes1"]
PROGRESS = re.compile(r"kroja-nest:\s+([\d.]+) s\s+length (\S+)\s+density ([\d.]+) %")


def run_one(args, instance, seed):
    path = os.path.join(args.data, instance + ".json")
    with tempfile.TemporaryDirectory() as folder:
        out = os.path.join(folder, "solution.json")
        command = [args.bin, path, "--time", str(args.time), "--threads", str(args.threads), "--seed", str(seed),
                   "--out", out]
        done = subprocess.run(command, capture_output=True, text=True)
        trace = [(float(s), float(l), float(d)) for s, l, d in PROGRESS.findall(done.stderr)]
        if done.returncode != 0 or not os.path.exists(out):
            return {"instance": instance, "seed": seed, "density": None, "trace": trace,
                    "error": done.stderr.strip().splitlines()[-1:] or ["exit %d" % done.returncode]}
        with open(out) as f:
            solution = json.load(f)
    return {"instance": instance, "seed": seed, "density": 100 * solution["density"],
            "length": solution["strip_length"], "trace": trace}


def summary(runs):
    table = {}
    for run in runs:
        table.setdefault(run["instance"], []).append(run["density"])
    return table


def main():
    here = os.path.dirname(os.path.abspath(__file__))
    root = os.path.dirname(os.path.dirname(here))
    parser = argparse.ArgumentParser(description=__doc__)
    parser.add_argument("instances", nargs="*", default=DEFAULT_INSTANCES)
    parser.add_argument("--bin", default=os.path.join(root, "build", "bin", "kroja-nest"))
    parser.add_argument("--data", default="/work/shared/data/nesting")
    parser.add_argument("--time", type=float, default=30)
    parser.add_argument("--seeds", type=int, default=3)
    parser.add_argument("--first-seed", type=int, default=1)
    parser.add_argument("--jobs", type=int, default=4)
    parser.add_argument("--threads", type=int, default=2)
    parser.add_argument("--save")
    parser.add_argument("--against")
    args = parser.parse_args()

    tasks = [(i, args.first_seed + s) for i in args.instances for s in range(args.seeds)]
    with concurrent.futures.ThreadPoolExecutor(max_workers=args.jobs) as pool:
        runs = list(pool.map(lambda t: run_one(args, *t), tasks))

    earlier = {}
    if args.against:
        with open(args.against) as f:
            for instance, densities in summary(json.load(f)).items():
                good = [d for d in densities if d is not None]
                if good:
                    earlier[instance] = statistics.mean(good)

    print("%-10s %7s %7s %7s  %s" % ("instance", "mean", "min", "max", "densities" + ("  (earlier mean, change)"
                                                                                     if earlier else "")))
    failed = False
    for instance, densities in summary(runs).items():
        good = [d for d in densities if d is not None]
        failed |= len(good) < len(densities)
        if not good:
            print("%-10s  failed" % instance)
            continue
        mean = statistics.mean(good)
        line = "%-10s %7.2f %7.2f %7.2f  %s" % (instance, mean, min(good), max(good),
                                                " ".join("%.2f" % d if d is not None else "fail" for d in densities))
        if instance in earlier:
            line += "  (%.2f, %+.2f)" % (earlier[instance], mean - earlier[instance])
        print(line)
    for run in runs:
        if run["density"] is None:
            print("%s seed %d: %s" % (run["instance"], run["seed"], " ".join(run["error"])), file=sys.stderr)
    if args.save:
        with open(args.save, "w") as f:
            json.dump(runs, f, indent=1)
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main())
