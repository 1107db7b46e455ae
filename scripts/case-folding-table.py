#!/usr/bin/env python3
"""Prints the ranges of src/base/case_folding.cpp: Unicode's simple case folding, read from
Python's character database, as (first, last, offset, stride) runs."""
import unicodedata

folds = {}
for code in range(0x110000):
    if 0xD800 <= code < 0xE000:
        continue
    char = chr(code)
    full = char.casefold()
    if len(full) == 1:
        if full != char:
            folds[code] = ord(full)
    else:
        # A character whose full folding takes several (ẞ -> "ss") folds simply to its one-character
        # lower case when that folds the same way (ẞ -> ß).
        lower = char.lower()
        if len(lower) == 1 and lower != char and lower.casefold() == full:
            folds[code] = ord(lower)

items = sorted(folds.items())
i = 0
print(f"// Unicode {unicodedata.unidata_version}")
while i < len(items):
    first, target = items[i]
    offset = target - first
    runs = {}
    for stride in (1, 2):
        j = i
        while (j + 1 < len(items) and items[j + 1][0] == items[j][0] + stride
               and items[j + 1][1] - items[j + 1][0] == offset):
            j += 1
        runs[stride] = j
    stride = 1 if runs[1] >= runs[2] else 2
    last = items[runs[stride]][0]
    print(f"    {{0x{first:04X}, 0x{last:04X}, {offset}, {stride}}},")
    i = runs[stride] + 1
