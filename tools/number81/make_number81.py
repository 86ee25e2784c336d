#!/usr/bin/env python3
"""Turns the fortune lines of the 81 numbers (the "yy" field of resources/texts/n81.json, the
source of table N81) into the C++ text table that naming/nicknames.cpp embeds, so the program
and its database read one source.

The file must hold the numbers 1 to 81 once each, every line non-empty and expressible in GBK;
anything else stops the build with a message naming the number.

usage: make_number81.py <n81.json> <out.inc>
"""
import json
import sys


def main():
    source, out = sys.argv[1], sys.argv[2]
    with open(source, encoding="utf-8") as f:
        rows = json.load(f)
    lines = {}
    for row in rows:
        number = int(str(row["num"]).strip())
        text = row["yy"]
        if not 1 <= number <= 81 or number in lines:
            sys.exit(f"{source}: number {number} outside 1..81 or repeated")
        if not text or any(c in text for c in '"\\\r\n'):
            sys.exit(f"{source}: number {number}: the line is empty or holds a character the table cannot carry")
        try:
            text.encode("gbk")
        except UnicodeEncodeError:
            sys.exit(f"{source}: number {number}: not expressible in GBK")
        lines[number] = text
    if len(lines) != 81:
        sys.exit(f"{source}: {81 - len(lines)} numbers missing")
    with open(out, "w", encoding="utf-8", newline="\n") as f:
        f.write("// Made by tools/number81/make_number81.py from resources/texts/n81.json. Do not edit.\n")
        f.write("constexpr const char* kNumber81Texts[81] = {\n")
        for number in range(1, 82):
            f.write(f'    "{lines[number]}",\n')
        f.write("};\n")


if __name__ == "__main__":
    main()
