#!/usr/bin/python3
"""Converts projects on a FUSE file system that logs what it is asked to make durable, and cuts
the power at every step of that log.

    share_flush.py PROGRAM [CASE ...]

A FUSE volume or a network share flushes only what it is asked to: a sync of the whole file
system reaches no FUSE server. Each case converts projects on the logging passthrough beside this
script and checks that every new file was flushed after its last write and before its rename,
and every folder flushed after its last rename; then, for a power loss after each logged step,
keeps only what was flushed by then (a file's bytes as its last fsync left them, a folder's names
as its last fsyncdir left them, or as they were by then) and checks that every project is whole, old or new, and every
backup absent, whole or the project's old text.

Exits 77 (skipped) when FUSE cannot be used here: no /dev/fuse, no fusepy, or no mount allowed.
"""

import base64
import json
import os
import shutil
import subprocess
import sys
import tempfile
import time
from pathlib import Path

HERE = Path(__file__).resolve().parent
KEYWORDS = (b"Retained", b"MaxNumberOfThreads", b"ThreadsPerObject", b"DebugStartup",
            b"ThreadingModel")
SKIPPED = 77


def project_text(n):
    lines = [b"Type=Exe", b"Form=frmMain.frm", b"Retained=0", b'Name="P%d"' % n,
             b"ThreadingModel=1", b"MaxNumberOfThreads=1"]
    return b"\r\n".join(lines) + b"\r\n"


def converted(text):
    return b"".join(line + b"\r\n" for line in text.split(b"\r\n")[:-1]
                    if not line.startswith(KEYWORDS))


# name: (projects, with a backup, a previous backup beside every other project)
CASES = {
    "batch_with_backups": (20, True),
    "batch": (20, False),
    "one_project_with_backup": (1, True),
}


def fuse_unavailable():
    if not os.path.exists("/dev/fuse"):
        return "no /dev/fuse on this machine"
    try:
        os.close(os.open("/dev/fuse", os.O_RDWR))
    except OSError as error:
        return f"/dev/fuse cannot be opened: {error.strerror}"
    try:
        import fusepy  # noqa: F401
    except ImportError:
        return "the fusepy module (Debian: python3-fusepy) is not installed"
    return None


class Mount:
    """The logging passthrough of `root` at `mountpoint`, for the lifetime of the object."""

    def __init__(self, root, mountpoint, log):
        self.mountpoint = mountpoint
        self.errors = mountpoint.parent / "passthrough.err"
        with open(self.errors, "wb") as errors:
            self.server = subprocess.Popen(
                [sys.executable, str(HERE / "logging_passthrough.py"), str(root), str(mountpoint),
                 "--log", str(log)], stdout=errors, stderr=errors)
        deadline = time.monotonic() + 10
        while not os.path.ismount(mountpoint):
            if self.server.poll() is not None or time.monotonic() > deadline:
                self.close()
                raise OSError(self.errors.read_text().strip() or "the mount did not appear")
            time.sleep(0.05)

    def close(self):
        if os.path.ismount(self.mountpoint):
            unmount = shutil.which("fusermount3") or shutil.which("fusermount")
            command = [unmount, "-u"] if unmount and os.geteuid() != 0 else ["umount"]
            subprocess.run(command + [str(self.mountpoint)], check=False)
        try:
            self.server.wait(timeout=10)
        except subprocess.TimeoutExpired:
            self.server.kill()
            self.server.wait()


def check_flush_order(events, problems):
    """Each renamed file flushed after its last write and before the rename; each folder
    flushed after its last rename."""
    written = {}  # inode: whether its last write was flushed
    last_rename = {}  # folder: index of the last rename into it
    for i, event in enumerate(events):
        op = event["op"]
        if op in ("create", "write"):
            written[event["inode"]] = False
        elif op == "fsync":
            written[event["inode"]] = True
        elif op == "rename":
            if not written.get(event["inode"], True):
                problems.append(f"{event['path']} was renamed to {event['to']} unflushed")
            last_rename[os.path.dirname(event["to"])] = i
        elif op == "fsyncdir":
            last_rename.pop(event["path"], None)
    for folder in last_rename:
        problems.append(f"{folder} was not flushed after its renames")


def check_power_loss(events, before, expected, problems):
    """At a power loss after each step, only what was flushed survives: a file's bytes as its last
    fsync left them, a folder's names as its last fsyncdir left them or as they were by then.
    Every project must be whole and old or new, every backup absent, whole, or the project's old
    text."""
    names = {path: inode for path, (inode, _) in before.items()}  # as the folders are now
    durable_names = dict(names)  # as the disk has them
    durable_bytes = {inode: data for inode, data in before.values()}
    for i, event in enumerate(events):
        op = event["op"]
        if op in ("create", "link"):
            names[event["path"]] = event["inode"]
        elif op == "rename":
            names[event["to"]] = names.pop(event["path"])
        elif op == "unlink":
            names.pop(event["path"], None)
        elif op == "fsync":
            durable_bytes[event["inode"]] = base64.b64decode(event["bytes"])
        elif op == "fsyncdir":
            folder = event["path"]
            inside = lambda path: os.path.dirname(path) == folder  # noqa: E731
            durable_names = {p: n for p, n in durable_names.items() if not inside(p)}
            durable_names.update({p: n for p, n in names.items() if inside(p)})
        else:
            continue
        # The disk may hold a folder's names as its last flush left them, or as they are now.
        for folders in (durable_names, names):
            for path, allowed in expected.items():
                inode = folders.get(path)
                data = None if inode is None else durable_bytes.get(inode, b"")
                if data not in allowed:
                    state = "missing" if data is None else f"{len(data)} bytes of neither text"
                    problems.append(f"after step {i + 1} ({op}), a power loss may leave {path} "
                                    f"{state}")
                    return


def run_case(program, name, work):
    count, backup = CASES[name]
    root = work / "root"
    mountpoint = work / "mnt"
    log = work / "log.jsonl"
    for path in (root, mountpoint):
        path.mkdir()
    texts = {}
    for n in range(count):
        folder = root / "tree" / f"P{n:02d}"
        folder.mkdir(parents=True)
        texts[f"/tree/P{n:02d}/App.vbp"] = project_text(n)
        (folder / "App.vbp").write_bytes(project_text(n))
        if n % 2:
            (folder / "App.bak").write_bytes(b"Type=Exe\r\nName=\"Previous\"\r\n")
    before = {}
    for path in root.rglob("*"):
        if path.is_file():
            before["/" + str(path.relative_to(root))] = (path.stat().st_ino, path.read_bytes())
    config = work / "config"
    (config / "PRW").mkdir(parents=True)
    (config / "PRW" / "settings.ini").write_text("[Program]\nVB=novb\n")
    env = {k: v for k, v in os.environ.items() if k not in ("DISPLAY", "WAYLAND_DISPLAY")}
    env["XDG_CONFIG_HOME"] = str(config)
    target = mountpoint / "tree"
    if count == 1:
        target = target / "P00" / "App.vbp"

    mount = Mount(root, mountpoint, log)
    try:
        run = subprocess.run([program] + (["-b"] if backup else []) + [str(target)], env=env,
                             stdin=subprocess.DEVNULL, capture_output=True, timeout=120)
    finally:
        mount.close()

    problems = []
    if run.returncode != 0:
        problems.append(f"exit status {run.returncode}: {run.stdout.decode()} {run.stderr.decode()}")
    expected = {}
    for path, old in texts.items():
        new = converted(old)
        if (root / path.lstrip("/")).read_bytes() != new:
            problems.append(f"{path} was not converted")
        expected[path] = {old, new}
        if backup:
            bak = path[:-4] + ".bak"
            previous = {before[bak][1]} if bak in before else {None}
            expected[bak] = previous | {old}
    events = [json.loads(line) for line in log.read_text().splitlines()]
    check_flush_order(events, problems)
    check_power_loss(events, before, expected, problems)
    return problems


def main():
    program = os.path.realpath(sys.argv[1])
    names = sys.argv[2:] or list(CASES)
    why = fuse_unavailable()
    if why:
        print(f"SKIP: FUSE is not available ({why})")
        return SKIPPED
    passed = failed = 0
    for name in names:
        work = Path(tempfile.mkdtemp(prefix="pruneway-fuse-"))
        try:
            problems = run_case(program, name, work)
        except OSError as error:
            print(f"SKIP: no FUSE mount could be made ({error})")
            return SKIPPED
        finally:
            shutil.rmtree(work, ignore_errors=True)
        print(("FAIL " if problems else "PASS ") + name)
        for problem in problems:
            print("     " + problem)
        failed += bool(problems)
        passed += not problems
    print(f"{passed} passed, {failed} failed")
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main())
