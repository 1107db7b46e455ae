#!/usr/bin/env python3
"""Times pruneway against find + sed -i.bak on a slow FUSE volume, as on a network share.

Mounts the logging passthrough of tests/fuse (python3-fusepy, /dev/fuse) over a work folder with
every operation delayed by --delay-ms (1 ms: a round trip on a near server), builds the tree of
bench/batch.py in it, and times, on fresh copies each round:

  pruneway -b     pruneway -b TREE on the dirty tree (every new file and folder flushed)
  again           pruneway -b TREE once more, with nothing left to change
  sed             find TREE -name '*.vbp' -exec sed -i.bak -E '/^(Retained|...)/d' {} +
  sed again       the same on the tree sed converted (sed rewrites every file whatever it holds)

Every command runs on the mount; sed flushes nothing. Prints the medians and the ratios.

    bench/share.py [--corpus DIR] [--projects N] [--runs N] [--delay-ms MS] [--program PATH]
"""

import argparse
import os
import shutil
import statistics
import subprocess
import sys
import time
from pathlib import Path

sys.dont_write_bytecode = True  # no __pycache__ beside the sources
HERE = Path(__file__).resolve().parent
REPO = HERE.parent
sys.path.insert(0, str(HERE))
from batch import PATTERN, make_tree  # noqa: E402
from run import build_program, run_timed  # noqa: E402

PASSTHROUGH = REPO / "tests/fuse/logging_passthrough.py"


def parse_args():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--corpus", default=str(REPO.parent / "shared/corpus"),
                        help="folder of real .vbp files (default: shared/corpus beside the repository)")
    parser.add_argument("--projects", type=int, default=1000, help="projects in the tree")
    parser.add_argument("--runs", type=int, default=3, help="rounds")
    parser.add_argument("--delay-ms", type=float, default=1.0, help="delay of every operation")
    parser.add_argument("--program", help="time this build of pruneway instead of building one")
    return parser.parse_args()


class Mount:
    def __init__(self, root, mountpoint, delay_ms):
        self.mountpoint = mountpoint
        # Debian's fusepy is a module of the system's Python.
        self.server = subprocess.Popen(["/usr/bin/python3", str(PASSTHROUGH), str(root),
                                        str(mountpoint), "--delay-ms", str(delay_ms)])
        deadline = time.monotonic() + 10
        while not os.path.ismount(mountpoint):
            if self.server.poll() is not None or time.monotonic() > deadline:
                sys.exit("the FUSE passthrough did not mount (needs /dev/fuse and python3-fusepy)")
            time.sleep(0.05)

    def close(self):
        subprocess.run(["umount", str(self.mountpoint)], check=False)
        self.server.wait()


def main():
    args = parse_args()
    program = Path(args.program).resolve() if args.program else build_program()
    work = REPO / "build/bench/share"
    shutil.rmtree(work, ignore_errors=True)
    master = work / "master"
    root = work / "root"
    mountpoint = work / "mnt"
    for folder in (root, mountpoint):
        folder.mkdir(parents=True)
    make_tree(args.corpus, master, args.projects)
    config = work / "config"
    (config / "PRW").mkdir(parents=True)
    (config / "PRW" / "settings.ini").write_text("[Program]\nVB=novb\n")
    env = {k: v for k, v in os.environ.items() if k not in ("DISPLAY", "WAYLAND_DISPLAY")}
    env.update(XDG_CONFIG_HOME=str(config), LC_ALL="C")
    sed = ["sed", "-i.bak", "-E", f"/{PATTERN}/d", "{}", "+"]

    names = ["pruneway -b", "again", "sed", "sed again"]
    wall = {name: [] for name in names}
    cpu = {name: [] for name in names}
    for _ in range(args.runs):
        for tree in ("pruneway", "sed"):
            shutil.rmtree(root / tree, ignore_errors=True)
            shutil.copytree(master, root / tree)
        os.sync()
        mount = Mount(root, mountpoint, args.delay_ms)
        try:
            commands = {
                "pruneway -b": [str(program), "-b", str(mountpoint / "pruneway")],
                "sed": ["find", str(mountpoint / "sed"), "-name", "*.vbp", "-exec", *sed],
            }
            commands["again"] = commands["pruneway -b"]
            commands["sed again"] = commands["sed"]
            for name in names:
                elapsed, processor = run_timed(commands[name], env, None, work / "stderr.txt")
                wall[name].append(elapsed)
                cpu[name].append(processor)
        finally:
            mount.close()

    print(f"{args.projects} projects on a FUSE passthrough with {args.delay_ms:g} ms per "
          f"operation; medians of {args.runs} rounds in seconds: wall time (processor time)")
    for name in names:
        ms = statistics.median(wall[name])
        print(f"  {name:<14}{ms:9.2f} ({statistics.median(cpu[name]):.2f})")
    print(f"  pruneway -b / sed      {statistics.median(wall['pruneway -b']) / statistics.median(wall['sed']):.2f}")
    print(f"  again / sed again      {statistics.median(wall['again']) / statistics.median(wall['sed again']):.2f}")


if __name__ == "__main__":
    main()
