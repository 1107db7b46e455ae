#!/usr/bin/env python3
"""Writes a synthetic Visual Basic 6 project file of about the given size (whole lines, at least that
many bytes).

The file looks like what Visual Basic writes, grown to size: a Type line, many Reference, Object,
Form, Module, Class and other member lines, the project properties with the five removable
keyword lines among them, and further blocks of members and properties until the size is
reached. CR LF line ends, Windows-1252 text with some 8-bit characters. The same arguments
always give the same bytes.

    make_project.py SIZE_IN_BYTES OUTPUT
"""

import random
import sys

KEYWORD_LINES = [
    "Retained=0",
    "MaxNumberOfThreads=1",
    "ThreadsPerObject=0",
    "DebugStartupOption=0",
    "ThreadingModel=1",
]

# Lines that look like keyword lines and must stay.
LOOKALIKES = ["ThreadPerObject=0", "retained=0", " Retained=0", "DebugStartup", "Threading=1"]

WORDS = ["Kunde", "Rechnung", "Façade", "Señal", "Größe", "Niño", "Résumé", "Ærø", "Straße",
         "Invoice", "Customer", "Ledger", "Report", "Order", "Stock", "Payroll", "Déjà", "Zoë"]


def guid(rng):
    hexdigits = "0123456789ABCDEF"
    parts = [8, 4, 4, 4, 12]
    return "{" + "-".join("".join(rng.choice(hexdigits) for _ in range(n)) for n in parts) + "}"


def member_line(rng, n):
    word = rng.choice(WORDS)
    kind = rng.randrange(10)
    if kind == 0:
        return (f"Reference=*\\G{guid(rng)}#{rng.randint(1, 9)}.{rng.randint(0, 9)}#0#"
                f"C:\\Program Files\\Common Files\\{word}\\{word}{n}.dll#{word} {n} Library")
    if kind == 1:
        return f"Object={guid(rng)}#{rng.randint(1, 6)}.{rng.randint(0, 4)}#0; {word}{n}.ocx"
    if kind in (2, 3, 4):
        return f"Form=forms\\frm{word}{n}.frm"
    if kind in (5, 6):
        return f"Module=mod{word}{n}; ..\\shared\\mod{word}{n}.bas"
    if kind in (7, 8):
        return f"Class=cls{word}{n}; classes\\cls{word}{n}.cls"
    return f"RelatedDoc=..\\docs\\{word} {n}.txt"


def property_block(rng, n):
    word = rng.choice(WORDS)
    lines = [
        f'IconForm="frm{word}{n}"', 'Startup="Sub Main"', 'HelpFile=""',
        f'Title="{word} {n}"', f'ExeName32="{word}{n}.exe"', 'Command32=""',
        f'Name="{word}{n}"', 'HelpContextID="0"', 'CompatibleMode="0"',
        f"MajorVer={rng.randint(1, 12)}", "MinorVer=0", f"RevisionVer={rng.randint(0, 999)}",
        "AutoIncrementVer=1", f'VersionCompanyName="{word} Ltd."',
        'VersionLegalCopyright="Copyright © 1999 Zoë Weiß, all rights reserved"',
        "CompilationType=0", "OptimizationType=0", "NoAliasing=0", "BoundsCheck=0",
        "OverflowCheck=0", "StartMode=0", "Unattended=0",
    ]
    # The removable lines, and their lookalikes, land anywhere among the properties.
    for line in KEYWORD_LINES + [rng.choice(LOOKALIKES)]:
        lines.insert(rng.randrange(len(lines) + 1), line)
    lines += ["", "[MS Transaction Server]", "AutoRefresh=1"]
    return lines


def write_project(size, path):
    rng = random.Random(size)
    with open(path, "wb") as out:
        written = 0
        n = 0
        chunk = ["Type=Exe"]
        while written < size:
            for _ in range(40):
                n += 1
                chunk.append(member_line(rng, n))
            chunk += property_block(rng, n)
            data = ("\r\n".join(chunk) + "\r\n").encode("cp1252")
            out.write(data)
            written += len(data)
            chunk = []


def write_long_line(size, path):
    """One line of `size` bytes that begins with no keyword, after a line that a keyword drops."""
    with open(path, "wb") as out:
        out.write(b"Retained=0\r\nName=")
        block = b"x" * (1 << 20)
        written = 5
        while written < size:
            piece = block[: size - written]
            out.write(piece)
            written += len(piece)
        out.write(b"\r\n")


def main():
    if len(sys.argv) != 3:
        sys.exit(__doc__)
    write_project(int(sys.argv[1]), sys.argv[2])


if __name__ == "__main__":
    main()
