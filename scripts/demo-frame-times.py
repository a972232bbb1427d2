#!/usr/bin/env python3
"""Each demo road's frame times and peak memory, from a headless run of its
end-to-end program.

Runs the test_e2e_* programs of a build (default build-release, the optimised
build of scripts/run.sh; never read times from the sanitizer build), each
pinned to one core, with E2E_FRAME_TIMES set so that every session appends
its frames' processor times. Prints, for each road, the frames run, the
median, the 99th percentile and the worst frame in milliseconds, the test
whose frame was the worst, and the program's peak resident memory.

Usage: demo-frame-times.py [--build DIR] [--cpu N] [ROAD...]
  ROAD is a program's road name (house_furniture for test_e2e_house_furniture);
  none runs every road the build has.
"""
import argparse
import os
import subprocess
import sys
import tempfile


def percentile(sorted_values, share):
    if not sorted_values:
        return 0
    index = min(len(sorted_values) - 1, max(0, int(-(-share * len(sorted_values) // 1)) - 1))
    return sorted_values[index]


def run_road(program, cpu, report):
    env = dict(os.environ, E2E_FRAME_TIMES=report, SDL_VIDEODRIVER="dummy", SDL_AUDIODRIVER="dummy")
    command = [program]
    if cpu is not None:
        command = ["taskset", "-c", str(cpu)] + command
    with tempfile.TemporaryDirectory() as work:
        child = subprocess.Popen(command, cwd=work, env=env, stdout=subprocess.DEVNULL,
                                 stderr=subprocess.DEVNULL)
        _, status, usage = os.wait4(child.pid, 0)
    return os.waitstatus_to_exitcode(status), usage.ru_maxrss / 1024.0


def main(argv):
    parser = argparse.ArgumentParser()
    parser.add_argument("--build", default="build-release")
    parser.add_argument("--cpu", type=int, default=None)
    parser.add_argument("roads", nargs="*")
    args = parser.parse_args(argv)
    folder = os.path.join(args.build, "tests", "e2e")
    if not os.path.isdir(folder):
        print("no end-to-end programs under " + folder, file=sys.stderr)
        return 1
    programs = sorted(name for name in os.listdir(folder)
                      if name.startswith("test_e2e_") and os.access(os.path.join(folder, name), os.X_OK))
    if args.roads:
        wanted = {"test_e2e_" + r for r in args.roads}
        programs = [p for p in programs if p in wanted]
    print("%-24s %7s %8s %8s %8s %8s  %s" % ("road", "frames", "median", "p99", "worst", "peak MB",
                                            "worst frame in"))
    failed = []
    for program in programs:
        with tempfile.NamedTemporaryFile(suffix=".frames", delete=False) as f:
            report = f.name
        try:
            status, peak = run_road(os.path.abspath(os.path.join(folder, program)), args.cpu, report)
            frames, worst_test, worst = [], "-", -1
            with open(report) as f:
                for line in f:
                    parts = line.split()
                    if len(parts) < 3:
                        continue
                    times = [int(t) for t in parts[2:]]
                    frames.extend(times)
                    if max(times) > worst:
                        worst, worst_test = max(times), parts[1]
        finally:
            os.unlink(report)
        frames.sort()
        road = program[len("test_e2e_"):]
        if status != 0:
            failed.append(road)
        print("%-24s %7d %8.3f %8.3f %8.3f %8.1f  %s%s" % (
            road, len(frames), percentile(frames, 0.5) / 1e3, percentile(frames, 0.99) / 1e3,
            (frames[-1] if frames else 0) / 1e3, peak, worst_test,
            "" if status == 0 else "  (the road failed)"))
    print("load average: " + " ".join(open("/proc/loadavg").read().split()[:3]))
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
