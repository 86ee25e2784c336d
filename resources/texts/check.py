#!/usr/bin/env python3
"""Validates the text tables n81.json and sc.json of the main database.

Run: python3 resources/texts/check.py   (exit status 0 when both files are sound)
"""
import json
import os
import re
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
ELEMENTS = "金木水火土"

# Luck lists of the grid numbers, searched in this order; the last list holding
# a number decides its grade (so 55 ends up 半吉).
GRID_LUCK_LISTS = [
    ("大吉", [1, 3, 5, 11, 13, 15, 16, 18, 21, 23, 24, 25, 31, 32, 33, 35, 37, 39,
             41, 45, 47, 48, 52, 55, 57, 61, 63, 65, 67, 81]),
    ("半吉", [6, 17, 26, 27, 29, 30, 38, 49, 51, 55, 58, 71, 72, 75, 77]),
    ("吉", [7, 8]),
    ("凶", [4, 9, 10, 12, 14, 19, 20, 22, 28, 36, 40, 42, 43, 44, 46, 50, 53, 54,
           56, 59, 60, 62, 64, 66, 68, 69, 70, 73, 74, 76, 78, 79, 80]),
    ("大凶", [2, 34]),
]

TITLES_81 = ("太极之数 两仪之数 三才之数 四象之数 五行之数 六爻之数 七政之数 八卦之数 "
             "大成之数 终结之数 旱苗逢雨 掘井无泉 春日牡丹 破兆 福寿 厚重 刚强 铁镜重磨 "
             "多难 屋下藏金 明月中天 秋草逢霜 壮丽 掘藏得金 荣俊 变怪 增长 阔水浮萍 智谋 "
             "非运 春日花开 宝马金鞍 旭日升天 破家 高楼望月 波澜重叠 猛虎出林 磨铁成针 "
             "富贵荣华 退安 有德 寒蝉在柳 散财破产 烦闷 顺风 浪里淘金 点石成金 古松立鹤 "
             "转变 小舟入海 沉浮 达眼 曲卷难星 石上栽花 善恶 浪里行舟 日照春松 晚行遇月 "
             "寒蝉悲风 无谋 牡丹芙蓉 衰败 舟归平海 非命 巨流归海 岩头步马 顺风通达 非业 "
             "非业 残菊逢霜 石上金花 无勇 残菊经霜 残菊经霜 退守 离散 半吉 晚苦 云头望月 "
             "遁吉 万物回春").split()

FIXED_LINES_81 = {
    1: "（太极之数）太极之数，万物开泰，生发无穷，利禄亨通。",
    2: "（两仪之数）两仪之数，混沌未开，进退保守，志望难达。",
    14: "（破兆） 家庭缘薄，孤独遭难，谋事不达，悲惨不测。",
    18: "（铁镜重磨）权威显达，博得名利，且养柔德，功成名就。",
    21: "（明月中天）光风霁月，万物确立，官运亨通，大搏名利。女性不宜此数。",
    35: "（高楼望月）温和平静，智达通畅，文昌技艺，奏功洋洋。",
    53: "（曲卷难星）外祥内患，外祸内安，先富后贫，先贫后富。",
    81: "（万物回春）最吉之数，还本归元，吉祥重叠，富贵尊荣。",
}
SHARED_LINES_81 = [(68, 69), (73, 74)]

# Verdicts of the three-talent combinations (天, 人, 地); every other title is 凶.
SC_GOOD = ("金金土 金水金 金土金 金土土 木木木 木木火 木木土 木水木 木火木 木火土 水金土 "
           "水木木 水木土 火木木 火木火 火木土 火火木 火土火 火土土 土金金 土金土 土火木 "
           "土火土 土土金 土土火 土土土").split()
SC_FAIR = ("金土木 金土火 木水水 木火火 木土火 水金金 水木火 火火火 火土木 土木木 土木火 "
           "土火金 土火火").split()

N81_FIELDS = ["num", "yy", "jx", "as", "content"]
SC_FIELDS = ["title", "yy", "jx", "content", "jcy", "jx1", "cgy", "jx2", "rjgx", "jx3", "xg"]

errors = []


def fail(where, msg):
    errors.append(f"{where}: {msg}")


def grade_of(n):
    grade = ""
    for name, numbers in GRID_LUCK_LISTS:
        if n in numbers:
            grade = name
    return grade


def check_text(where, text):
    if not isinstance(text, str) or not text.strip():
        fail(where, "empty or not a text")
        return
    try:
        text.encode("gbk")
    except UnicodeEncodeError as e:
        fail(where, f"not encodable in GBK: {text[e.start:e.end]!r}")
    if re.search(r"[,;:?!()]", text.replace("<br />", "")):
        fail(where, "half-width punctuation in a Chinese text")
    if text != text.strip():
        fail(where, "leading or trailing blanks")


def load(name):
    path = os.path.join(HERE, name)
    with open(path, "rb") as f:
        raw = f.read()
    if raw.startswith(b"\xef\xbb\xbf"):
        fail(name, "starts with a byte-order mark")
    return json.loads(raw.decode("utf-8"))


def check_n81():
    rows = load("n81.json")
    if len(rows) != 81:
        fail("n81", f"{len(rows)} rows, expected 81")
    line_re = re.compile(r"^（(..)） |^（(....)）")
    for i, row in enumerate(rows, 1):
        where = f"n81 #{i}"
        if list(row.keys()) != N81_FIELDS:
            fail(where, f"fields {list(row.keys())}")
            continue
        if row["num"] != str(i):
            fail(where, f"num {row['num']!r}")
        for key in N81_FIELDS:
            check_text(f"{where}.{key}", row[key])
        if row["jx"] != grade_of(i):
            fail(where, f"jx {row['jx']} but the luck lists give {grade_of(i)}")
        yy = row["yy"]
        title = TITLES_81[i - 1]
        head = f"（{title}）" + (" " if len(title) == 2 else "")
        if not yy.startswith(head):
            fail(where, f"fortune line does not start with {head!r}")
        else:
            body = yy[len(head):]
            m = re.fullmatch(r"([^，。 ]{4})，([^，。 ]{4})，([^，。 ]{4})，([^，。 ]{4})。([^ ]*。)?", body)
            if not m:
                fail(where, f"fortune line not four four-character phrases: {body!r}")
        if i in FIXED_LINES_81 and yy != FIXED_LINES_81[i]:
            fail(where, f"fortune line differs from the fixed text {FIXED_LINES_81[i]!r}")
        if "<BR>" in row["content"] or "<BR>" in row["as"]:
            fail(where, "line break marker in a field shown on one line")
        n = len(row["content"])
        if not 80 <= n <= 200:
            fail(where, f"content has {n} characters, expected 80 to 200")
        if line_re.search(row["as"]) or line_re.search(row["content"]):
            fail(where, "fortune title repeated in another field")
    by_num = {r.get("num"): r for r in rows}
    for a, b in SHARED_LINES_81:
        if by_num.get(str(a), {}).get("yy") != by_num.get(str(b), {}).get("yy"):
            fail("n81", f"{a} and {b} must share one fortune line")
    lines = [r.get("yy") for r in rows]
    shared = {x for pair in SHARED_LINES_81 for x in pair}
    for i, yy in enumerate(lines, 1):
        if i not in shared and lines.count(yy) > 1:
            fail(f"n81 #{i}", "fortune line used by another number")
    return len(rows)


def check_sc():
    rows = load("sc.json")
    expected = [a + b + c for a in ELEMENTS for b in ELEMENTS for c in ELEMENTS]
    titles = [r.get("title") for r in rows]
    if sorted(titles) != sorted(expected) or len(rows) != 125:
        fail("sc", f"{len(rows)} rows; missing {sorted(set(expected) - set(titles))}, "
                   f"extra or doubled {[t for t in titles if titles.count(t) > 1 or t not in expected]}")
    if len(SC_GOOD) != 26 or len(SC_FAIR) != 13 or set(SC_GOOD) & set(SC_FAIR):
        fail("check.py", "verdict table damaged")
    counts = {"吉": 0, "平": 0, "凶": 0}
    seen_content = {}
    for row in rows:
        t = row.get("title")
        where = f"sc {t}"
        if list(row.keys()) != SC_FIELDS:
            fail(where, f"fields {list(row.keys())}")
            continue
        for key in SC_FIELDS:
            check_text(f"{where}.{key}", row[key])
        verdict = "吉" if t in SC_GOOD else "平" if t in SC_FAIR else "凶"
        if row["jx"] != verdict:
            fail(where, f"jx {row['jx']}, expected {verdict}")
        counts[row["jx"]] = counts.get(row["jx"], 0) + 1
        for key in ("jx1", "jx2", "jx3"):
            if row[key] not in ("吉", "平", "凶"):
                fail(where, f"{key} {row[key]!r}")
        c = row["content"]
        if "<BR>" in c or "\n" in c or "\r" in c:
            fail(where, "line breaks must be written <br />")
        if c in seen_content:
            fail(where, f"same explanation as {seen_content[c]}")
        seen_content[c] = t
        for key in SC_FIELDS[1:]:
            if key != "content" and ("<br" in row[key].lower() or "\n" in row[key]):
                fail(where, f"line break in {key}")
    if counts != {"吉": 26, "平": 13, "凶": 86}:
        fail("sc", f"verdict counts {counts}")
    return len(rows)


def main():
    n = check_n81()
    s = check_sc() if os.path.exists(os.path.join(HERE, "sc.json")) else None
    if s is None:
        fail("sc.json", "missing")
    for e in errors:
        print(e)
    print(f"n81.json: {n} rows; sc.json: {s} rows; {len(errors)} problem(s)")
    return 1 if errors else 0


if __name__ == "__main__":
    sys.exit(main())
