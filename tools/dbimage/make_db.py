#!/usr/bin/env python3
"""Makes the main database image (data.dll, an SQLite file) from committed inputs.

Run by the build; uses the standard library only. Inputs (all UTF-8):
  --poems      resources/generated/poems.jsonl  {"dynasty", "poet", "title", "text"} per line
  --surnames   resources/db/surnames.tsv        header "姓氏\t起源"
  --zidian     resources/generated/zidian.tsv   header "zi\tpinyin\tbihua"
  --n81        resources/texts/n81.json         [{num, yy, jx, as, content}, ...]
  --sc         resources/texts/sc.json          [{title, yy, jx, content, jcy, jx1, cgy, jx2, rjgx, jx3, xg}, ...]
Every input is required. An input that is missing or malformed, or holds a text that GBK
cannot express, stops the build (the dictionary's readings lose a tone mark that
GBK lacks instead).

The image is written to a temporary file next to --out and renamed over it at the end,
so a failed run never leaves a half-written image behind.
"""

import argparse
import json
import os
import sqlite3
import sys
import unicodedata

# The poem browser's queries: poets of a dynasty (exact, or LIKE '%x%' scanning the
# covering index of poet and dynasty), titles of a poet (exact, or LIKE over the covering
# index of title and poet), a poem by title and poet (exact, or LIKE 'x%' on the title).
# The title's NOCASE collation lets SQLite answer LIKE 'x%' from the index (its LIKE ignores
# the case of ASCII letters); the shipped titles hold no ASCII letters, so exact matches
# are unchanged.
SCHEMA = """
CREATE TABLE "诗词" (
  "ID" INTEGER PRIMARY KEY AUTOINCREMENT,
  "朝代" TEXT, "诗人" TEXT, "诗名" TEXT COLLATE NOCASE, "诗句" TEXT);
CREATE INDEX "诗词_朝代" ON "诗词" ("朝代", "诗人");
CREATE INDEX "诗词_诗人" ON "诗词" ("诗人", "朝代", "诗名");
CREATE INDEX "诗词_诗名" ON "诗词" ("诗名", "诗人");

CREATE TABLE "N81" (
  "num" TEXT PRIMARY KEY, "yy" TEXT, "jx" TEXT, "as" TEXT, "content" TEXT);

CREATE TABLE "SC" (
  "title" TEXT PRIMARY KEY, "yy" TEXT, "jx" TEXT, "content" TEXT,
  "jcy" TEXT, "jx1" TEXT, "cgy" TEXT, "jx2" TEXT, "rjgx" TEXT, "jx3" TEXT, "xg" TEXT);

CREATE TABLE "mz" (
  "ID" INTEGER PRIMARY KEY AUTOINCREMENT,
  "名字" TEXT CHECK ("名字" IS NULL OR length("名字") <= 20));

CREATE TABLE "字典" ("zi" TEXT, "pinyin" TEXT, "bihua" TEXT);
CREATE INDEX "字典_zi" ON "字典" ("zi");

CREATE TABLE "姓氏起源" (
  "ID" INTEGER PRIMARY KEY AUTOINCREMENT, "姓氏" TEXT, "起源" TEXT);
"""

N81_FIELDS = ["num", "yy", "jx", "as", "content"]
SC_FIELDS = ["title", "yy", "jx", "content", "jcy", "jx1", "cgy", "jx2", "rjgx", "jx3", "xg"]


class InputError(Exception):
    pass


def gbk_text(value, where):
    """The value as text, checked to be expressible in GBK."""
    if value is None:
        return ""
    if isinstance(value, (int, float)) and not isinstance(value, bool):
        value = str(value)
    if not isinstance(value, str):
        raise InputError(f"{where}: not a text: {value!r}")
    try:
        value.encode("gbk")
    except UnicodeEncodeError as e:
        raise InputError(f"{where}: {value[e.start:e.end]!r} has no GBK form") from None
    return value


def fold_to_gbk(value, where):
    """For the dictionary's readings: a letter that GBK lacks (such as "ḿ") keeps its base
    letter without the tone mark; anything else without a GBK form is an error."""
    out = []
    for ch in value:
        try:
            ch.encode("gbk")
            out.append(ch)
        except UnicodeEncodeError:
            base = "".join(c for c in unicodedata.normalize("NFD", ch) if not unicodedata.combining(c))
            if not base or base == ch:
                raise InputError(f"{where}: {ch!r} has no GBK form") from None
            out.append(gbk_text(base, where))
    return "".join(out)


def read_poems(path):
    rows = []
    seen = set()
    with open(path, encoding="utf-8") as f:
        for n, line in enumerate(f, 1):
            if not line.strip():
                continue
            where = f"{path}:{n}"
            try:
                p = json.loads(line)
            except json.JSONDecodeError as e:
                raise InputError(f"{where}: {e}") from None
            row = tuple(gbk_text(p.get(k), where) for k in ("dynasty", "poet", "title", "text"))
            if "\r" in row[3]:
                raise InputError(f"{where}: lines must be separated by LF only")
            if (row[1], row[2]) in seen:
                raise InputError(f"{where}: poet and title repeated")
            seen.add((row[1], row[2]))
            rows.append(row)
    return rows


def read_tsv(path, header, fold=False):
    rows = []
    with open(path, encoding="utf-8") as f:
        first = f.readline().rstrip("\r\n").lstrip("\ufeff")
        if first.split("\t") != header:
            raise InputError(f"{path}: header must be {'<TAB>'.join(header)}")
        for n, line in enumerate(f, 2):
            line = line.rstrip("\r\n")
            if not line:
                continue
            cells = line.split("\t")
            if len(cells) != len(header):
                raise InputError(f"{path}:{n}: expected {len(header)} columns")
            check = fold_to_gbk if fold else gbk_text
            rows.append(tuple(check(c, f"{path}:{n}") for c in cells))
    return rows


def read_json_rows(path, fields):
    with open(path, encoding="utf-8") as f:
        try:
            data = json.load(f)
        except json.JSONDecodeError as e:
            raise InputError(f"{path}: {e}") from None
    if not isinstance(data, list):
        raise InputError(f"{path}: expected an array of objects")
    rows = []
    for i, item in enumerate(data):
        if not isinstance(item, dict):
            raise InputError(f"{path}: item {i} is not an object")
        missing = [k for k in fields if k not in item]
        if missing:
            raise InputError(f"{path}: item {i} lacks {', '.join(missing)}")
        rows.append(tuple(gbk_text(item[k], f"{path}: item {i}, {k}") for k in fields))
    return rows


def insert(db, table, columns, rows):
    cols = ",".join(f'"{c}"' for c in columns)
    marks = ",".join("?" for _ in columns)
    db.executemany(f'INSERT INTO "{table}" ({cols}) VALUES ({marks})', rows)


def build(args):
    poems = read_poems(args.poems)
    surnames = read_tsv(args.surnames, ["姓氏", "起源"])
    zidian = read_tsv(args.zidian, ["zi", "pinyin", "bihua"], True)
    n81 = read_json_rows(args.n81, N81_FIELDS)
    sc = read_json_rows(args.sc, SC_FIELDS)
    n81 = [(str(int(r[0])) if r[0].strip().isdigit() else r[0],) + r[1:] for r in n81]

    tmp = args.out + ".tmp"
    if os.path.exists(tmp):
        os.remove(tmp)
    db = sqlite3.connect(tmp)
    try:
        db.execute("PRAGMA page_size = 4096")
        db.execute("PRAGMA journal_mode = DELETE")
        db.executescript(SCHEMA)
        with db:
            insert(db, "诗词", ["朝代", "诗人", "诗名", "诗句"], poems)
            insert(db, "N81", N81_FIELDS, n81)
            insert(db, "SC", SC_FIELDS, sc)
            insert(db, "字典", ["zi", "pinyin", "bihua"], zidian)
            insert(db, "姓氏起源", ["姓氏", "起源"], surnames)
        db.execute("ANALYZE")
        db.commit()
        db.execute("VACUUM")
    except sqlite3.Error as e:
        db.close()
        os.remove(tmp)
        raise InputError(f"database: {e}") from None
    db.close()
    os.replace(tmp, args.out)
    print(f"make_db: {args.out}: {len(poems)} poems, {len(n81)} N81, {len(sc)} SC, "
          f"{len(zidian)} 字典, {len(surnames)} 姓氏起源")


def main():
    ap = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    ap.add_argument("--poems", required=True)
    ap.add_argument("--surnames", required=True)
    ap.add_argument("--zidian", required=True)
    ap.add_argument("--n81", required=True)
    ap.add_argument("--sc", required=True)
    ap.add_argument("--out", required=True)
    args = ap.parse_args()
    os.makedirs(os.path.dirname(os.path.abspath(args.out)), exist_ok=True)
    try:
        build(args)
    except (InputError, OSError) as e:
        print(f"make_db: error: {e}", file=sys.stderr)
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main())
