#!/usr/bin/env python3
"""A tree of many small dirty projects, for a run long enough to be watched and cancelled.

  big_tree.py make TREE    makes 20,000 projects in 200 folders below TREE
  big_tree.py check TREE   exits 0 when every project is whole, converted or untouched, with
                           some of each, and nothing else is in the tree (no temporary left)
"""
import os
import sys

UNTOUCHED = b'Type=Exe\r\nRetained=0\r\nName="App"\r\n' * 40
CONVERTED = b'Type=Exe\r\nName="App"\r\n' * 40


def make(tree):
    for i in range(20000):
        folder = os.path.join(tree, "Group%03d" % (i // 100))
        os.makedirs(folder, exist_ok=True)
        with open(os.path.join(folder, "App%05d.vbp" % i), "wb") as project:
            project.write(UNTOUCHED)


def check(tree):
    states = {UNTOUCHED: "untouched", CONVERTED: "converted"}
    found = []
    for folder, _, names in os.walk(tree):
        for name in names:
            path = os.path.join(folder, name)
            if not name.endswith(".vbp"):
                found.append("stray file")
                print("stray file:", path)
                continue
            with open(path, "rb") as project:
                found.append(states.get(project.read(), "broken"))
    counts = {state: found.count(state) for state in set(found)}
    print(counts)
    return set(counts) == {"untouched", "converted"}


if __name__ == "__main__":
    action, tree = sys.argv[1], sys.argv[2]
    if action == "make":
        make(tree)
    elif not check(tree):
        sys.exit(1)
