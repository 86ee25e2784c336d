#!/usr/bin/env python3
"""Turns the zodiac naming advice (resources/texts/zodiac_advice.txt) into the C++ text constant
that naming/birth_analysis.cpp embeds.

The source holds one row per animal in the order 鼠 牛 虎 兔 龙 蛇 马 羊 猴 鸡 狗 猪, each
"| animal | suitable radicals | unsuitable radicals |" with the radicals separated by "、".
The embedded text has 60 records, one per stem-branch pair in cycle order (1 = 甲子), each
followed by "|":
  pair + "年，属相(生肖)：" + animal + "<br>" + animal + "年出生的人取名偏旁部首：<br>宜：" +
  suitable + "等部首为吉<br>忌：" + unsuitable + "等部首"
with one more blank after the records of 蛇 and 马; pair k has the animal (k-1) mod 12.
Anything else in the source stops the build with a message naming the line.

usage: make_zodiac_advice.py <zodiac_advice.txt> <out.inc>
"""
import sys

ANIMALS = "鼠牛虎兔龙蛇马羊猴鸡狗猪"
STEMS = "甲乙丙丁戊己庚辛壬癸"
BRANCHES = "子丑寅卯辰巳午未申酉戌亥"
RADICALS = 277  # in the 24 lists together


def read_rows(path):
    rows = []
    with open(path, encoding="utf-8") as f:
        for number, raw in enumerate(f, 1):
            line = raw.rstrip("\n")
            where = f"{path}:{number}"
            if not (line.startswith("| ") and line.endswith(" |")):
                sys.exit(f"{where}: a row is written | animal | suitable | unsuitable |")
            cells = [c.strip() for c in line[1:-1].split("|")]
            if len(cells) != 3 or not all(cells):
                sys.exit(f"{where}: three cells wanted")
            animal, suitable, unsuitable = cells
            if len(rows) >= len(ANIMALS) or animal != ANIMALS[len(rows)]:
                sys.exit(f"{where}: the animals stand in the order {ANIMALS}")
            lists = (suitable.split("、"), unsuitable.split("、"))
            for radicals in lists:
                if not all(len(r) == 1 for r in radicals):
                    sys.exit(f"{where}: radicals are single characters separated by 、")
            try:
                line.encode("gbk")
            except UnicodeEncodeError:
                sys.exit(f"{where}: not expressible in GBK")
            rows.append((animal, suitable, unsuitable, sum(len(r) for r in lists)))
    if len(rows) != len(ANIMALS):
        sys.exit(f"{path}: {len(rows)} rows, {len(ANIMALS)} wanted")
    count = sum(r[3] for r in rows)
    if count != RADICALS:
        sys.exit(f"{path}: {count} radicals, {RADICALS} wanted")
    return rows


def records(rows):
    out = []
    for k in range(60):
        animal, suitable, unsuitable, _ = rows[k % 12]
        pair = STEMS[k % 10] + BRANCHES[k % 12]
        record = (f"{pair}年，属相(生肖)：{animal}<br>{animal}年出生的人取名偏旁部首：<br>宜：{suitable}"
                  f"等部首为吉<br>忌：{unsuitable}等部首")
        if animal in "蛇马":
            record += " "
        out.append(record + "|")
    return out


def main():
    if len(sys.argv) != 3:
        sys.exit(__doc__)
    lines = [f'    "{r}"' for r in records(read_rows(sys.argv[1]))]
    text = ("// Made by tools/zodiac/make_zodiac_advice.py from resources/texts/zodiac_advice.txt.\n"
            "constexpr char kZodiacAdvice[] =\n" + "\n".join(lines) + ";\n")
    with open(sys.argv[2], "w", encoding="utf-8") as f:
        f.write(text)


if __name__ == "__main__":
    main()
