#!/usr/bin/env python3
"""Times one pruneway call on a folder of 1000 projects against find + sed -i.bak on a copy.

Builds a source tree of realistic projects: each in a folder of its own beside a form and a
module, 20 areas of 50, each project one of the corpus files under a name of its own, grown with
member lines to a size drawn from the corpus's sizes. Every round converts fresh copies of the
tree, each run starting with nothing left to write to the disk:

  pruneway    pruneway TREE                      (console mode: DISPLAY unset)
  sed         find TREE -name '*.vbp' -exec sed -i.bak -E '/^(Retained|...)/d' {} +
  unflushed   pruneway under flush_shim.c, which makes every flush a no-op: nothing durable
  floor       batch_floor.c: only what a durable replace of each project needs, no checks

pruneway writes every project's new text, flushes them all to disk together, and only then
renames each over its project; sed flushes nothing, and keeps each old file as its .bak, where
pruneway (without /b) frees it.

Then pruneway runs again on its own converted tree, where nothing is left to change, beside
pruneway --check on that tree.

Prints the medians, the ratio pruneway / sed against the target (<= 1.0), the second run against
--check (target <= 1.5), and checks that the tools produce the same bytes.

    bench/batch.py [--corpus DIR] [--projects N] [--runs N] [--program PATH] [-b]

With --window, it times instead the window's run against the command line's, paired in each
round on fresh copies of the tree, both with the same build (one with the GTK module beside it,
the linux preset's by default), on a private Xvfb server:

  window      pruneway --show-results P1 ... PN  until the results list is on the screen: the
              run watched by the progress window, which delivers the waiting events between
              projects and appears once the run has lasted half a second
  terminal    pruneway P1 ... PN                 console mode, to its end

Each is less the same call on one project (to the results window, or to the end), so that what
is compared is the run and not the start of GTK. The window's arrival is learnt from the X
server's own notice of its mapping (map_watch.py), not by polling, which would take a processor
from the run it times. Target: window <= 1.1 x terminal.
"""

import argparse
import os
import random
import resource
import shutil
import statistics
import subprocess
import sys
from pathlib import Path

sys.dont_write_bytecode = True  # no __pycache__ beside the sources
HERE = Path(__file__).resolve().parent
REPO = HERE.parent
sys.path.insert(0, str(HERE))
import make_project  # noqa: E402
from map_watch import until_mapped  # noqa: E402
from run import KEYWORDS, build_program, run_timed  # noqa: E402

PATTERN = "^(" + "|".join(KEYWORDS) + ")"
AREAS = 20


def parse_args():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--corpus", default=str(REPO.parent / "shared/corpus"),
                        help="folder of real .vbp files (default: shared/corpus beside the repository)")
    parser.add_argument("--projects", type=int, default=1000, help="projects in the tree")
    parser.add_argument("--runs", type=int, default=5, help="rounds")
    parser.add_argument("--program", help="time this build of pruneway instead of building one")
    parser.add_argument("-b", "--backup", action="store_true",
                        help="pruneway keeps a backup of each project (/b), as sed does")
    parser.add_argument("--window", action="store_true",
                        help="time the window's run against the command line's instead")
    parser.add_argument("--window-program", default=str(REPO / "build/linux/pruneway"),
                        help="a build with pruneway-gtk.so beside it (default: the linux preset's)")
    return parser.parse_args()


def start_display():
    """A private Xvfb server on a display number no other server holds; returns its process and
    the environment that names it."""
    read_end, write_end = os.pipe()
    server = subprocess.Popen(["Xvfb", "-displayfd", str(write_end), "-screen", "0", "1024x768x24",
                               "-noreset", "-nolisten", "tcp"], pass_fds=(write_end,),
                              stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    os.close(write_end)
    with os.fdopen(read_end) as numbers:
        number = numbers.readline().strip()
    if not number:
        server.kill()
        raise RuntimeError("Xvfb did not start")
    return server, dict(os.environ, DISPLAY=f":{number}")


def window_rounds(args, master, work, env):
    """The window's run against the terminal's, paired in each round; prints the medians."""
    program = str(Path(args.window_program).resolve())
    server, display_env = start_display()
    window_env = dict(env, DISPLAY=display_env["DISPLAY"], GSETTINGS_BACKEND="memory",
                      NO_AT_BRIDGE="1", XDG_DATA_HOME=str(work / "data"),
                      XDG_CACHE_HOME=str(work / "cache"))
    options = ["-b"] if args.backup else []
    runs = {name: [] for name in ("window", "terminal")}
    try:
        for _ in range(args.runs):
            for name in runs:  # in turn, each on a fresh copy, from a disk with nothing to write
                tree = work / name
                shutil.rmtree(tree, ignore_errors=True)
                shutil.copytree(master, tree)
                paths = [str(tree / p) for p in projects(tree)]
                os.sync()
                if name == "window":
                    many = until_mapped([program, "--show-results", *options, *paths],
                                        window_env, "Conversion Results")
                    one = until_mapped([program, "--show-results", *options, paths[0]],
                                       window_env, "Conversion Results")
                else:
                    many, _ = run_timed([program, *options, *paths], env, None,
                                        work / "stderr.txt")
                    one, _ = run_timed([program, *options, paths[0]], env, None,
                                       work / "stderr.txt")
                runs[name].append(many - one)
            if not same_results(work / "window", work / "terminal"):
                print("NOTE: the window and the terminal disagree on some project")
    finally:
        server.kill()
        server.wait()
    ms = {name: statistics.median(values) * 1000 for name, values in runs.items()}
    print(f"Medians of {args.runs} paired rounds in milliseconds, less the same call on one "
          "project:")
    print(f"  {'window: events pumped, list filled':<42}{ms['window']:9.1f}")
    print(f"  {'terminal: console mode':<42}{ms['terminal']:9.1f}")
    ratio = ms["window"] / ms["terminal"]
    print("Target: the window's run <= 1.1 x the terminal's")
    print(f"  {'met   ' if ratio <= 1.1 else 'MISSED'}  {ratio:.2f} x terminal")


def realistic_project(rng, templates, sizes, name):
    """A corpus project named `name`, grown with member lines to a size the corpus has."""
    size = rng.choice(sizes)
    template = rng.choice([t for t in templates if len(t) <= size] or templates)
    lines = template.split(b"\r\n")
    lines = [b'Name="' + name.encode() + b'"' if line.startswith(b"Name=") else line
             for line in lines]
    text = b"\r\n".join(lines)
    n = 0
    while len(text) < size:
        n += 1
        member = make_project.member_line(rng, n).encode("cp1252") + b"\r\n"
        text = text.replace(b"\r\n", b"\r\n" + member, 1)  # members follow the Type line
    return text


def make_tree(corpus, root, count):
    rng = random.Random(1000)
    templates = [p.read_bytes() for p in sorted(Path(corpus).glob("*.vbp"))]
    if not templates:
        sys.exit(f"no .vbp files in {corpus}")
    sizes = [len(t) for t in templates]
    for i in range(count):
        name = f"Proj{i:04d}"
        folder = root / f"Area{i % AREAS:02d}" / name
        folder.mkdir(parents=True)
        (folder / f"{name}.vbp").write_bytes(realistic_project(rng, templates, sizes, name))
        (folder / "frmMain.frm").write_bytes(b'VERSION 5.00\r\nBegin VB.Form frmMain\r\nEnd\r\n')
        (folder / "modMain.bas").write_bytes(b'Attribute VB_Name = "modMain"\r\n')


def build_helpers(work):
    """The flush shim and the floor program, built from their sources beside this script."""
    shim = work / "flush_shim.so"
    floor = work / "batch_floor"
    subprocess.run(["cc", "-shared", "-fPIC", "-O2", "-o", str(shim), str(HERE / "flush_shim.c")],
                   check=True)
    subprocess.run(["cc", "-O2", "-o", str(floor), str(HERE / "batch_floor.c")], check=True)
    return shim, floor


def projects(tree):
    return sorted(p.relative_to(tree) for p in tree.rglob("*.vbp"))


def same_results(a, b):
    return all((a / p).read_bytes() == (b / p).read_bytes() for p in projects(a))


def main():
    args = parse_args()
    program = None if args.window else (Path(args.program).resolve() if args.program
                                        else build_program())
    work = REPO / "build/bench/batch"
    shutil.rmtree(work, ignore_errors=True)
    work.mkdir(parents=True)
    master = work / "master"
    make_tree(args.corpus, master, args.projects)
    shim, floor = build_helpers(work)
    # The floor program holds a file open for every project.
    _, hard = resource.getrlimit(resource.RLIMIT_NOFILE)
    resource.setrlimit(resource.RLIMIT_NOFILE, (hard, hard))
    total = sum(p.stat().st_size for p in master.rglob("*.vbp"))
    print(f"{args.projects} projects, {total / 1000:.0f} kB of project files, in {master}")

    config = work / "config"
    (config / "PRW").mkdir(parents=True)
    (config / "PRW" / "settings.ini").write_text("[Program]\nVB=novb\n")
    env = {k: v for k, v in os.environ.items() if k not in ("DISPLAY", "WAYLAND_DISPLAY")}
    env.update(XDG_CONFIG_HOME=str(config), LC_ALL="C")
    if args.window:
        window_rounds(args, master, work, env)
        return
    variants = {
        "pruneway": env,
        "unflushed": dict(env, LD_PRELOAD=str(shim)),
    }
    find = ["find", None, "-name", "*.vbp", "-exec", "sed", "-i.bak", "-E", f"/{PATTERN}/d",
            "{}", "+"]

    options = ["-b"] if args.backup else []
    tools = ["sed", *variants, "floor"]
    wall = {name: [] for name in tools + ["again", "check"]}
    cpu = {name: [] for name in tools + ["again", "check"]}
    for round_number in range(args.runs):
        trees = {}
        for name in wall:
            trees[name] = work / name
            shutil.rmtree(trees[name], ignore_errors=True)
            shutil.copytree(master, trees[name])
        for name in tools:  # every tool in turn, in every round, each from a disk with nothing to write
            os.sync()
            if name == "sed":
                argv, run_env = find[:1] + [str(trees[name])] + find[2:], env
            elif name == "floor":
                argv = [str(floor)] + [str(trees[name] / p) for p in projects(trees[name])]
                run_env = env
            else:
                argv, run_env = [str(program), *options, str(trees[name])], variants[name]
            elapsed, processor = run_timed(argv, run_env, None, work / "stderr.txt")
            wall[name].append(elapsed)
            cpu[name].append(processor)
        for name, extra in (("again", options), ("check", ["--check"])):  # nothing left to change
            os.sync()
            argv = [str(program), *extra, str(trees["pruneway"])]
            elapsed, processor = run_timed(argv, env, None, work / "stderr.txt")
            wall[name].append(elapsed)
            cpu[name].append(processor)
        if round_number == 0 and not all(same_results(trees["sed"], trees[name])
                                          for name in tools):
            print("NOTE: pruneway and sed disagree on some project")

    ms = {name: statistics.median(values) * 1000 for name, values in wall.items()}
    cpu_ms = {name: statistics.median(values) * 1000 for name, values in cpu.items()}
    labels = {
        "pruneway": "pruneway, each project flushed",
        "sed": "find + sed -i.bak, nothing flushed",
        "unflushed": "pruneway, nothing flushed",
        "floor": "least durable conversion (C)",
        "again": "pruneway again, nothing to change",
        "check": "pruneway --check on that tree",
    }
    print(f"Medians of {args.runs} rounds in milliseconds: wall time (processor time)")
    for name in ["pruneway", "sed", "unflushed", "floor"]:
        print(f"  {labels[name]:<36}{ms[name]:9.1f} ({cpu_ms[name]:.1f})"
              f"   {ms[name] / ms['sed']:5.2f} x sed")
    ratio = ms["pruneway"] / ms["sed"]
    print("\nTarget: pruneway <= 1.0 x sed, every project flushed before it replaces its own")
    print(f"  {'met   ' if ratio <= 1.0 else 'MISSED'}  {ratio:.2f} x sed")
    print()
    for name in ["again", "check"]:
        print(f"  {labels[name]:<36}{ms[name]:9.1f} ({cpu_ms[name]:.1f})")
    again = ms["again"] / ms["check"]
    print("Target: a run with nothing to change <= 1.5 x --check on the same tree")
    print(f"  {'met   ' if again <= 1.5 else 'MISSED'}  {again:.2f} x --check")


if __name__ == "__main__":
    main()
