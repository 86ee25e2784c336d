# Reads an Excel 97-2003 workbook with xlrd and compares every cell with an expected
# table: python3 check_workbook.py BOOK.xls TABLE. The table is GBK: the sheet name, then
# the rows; cells end with 0x1F, the name and each row with 0x1E. Any warning of the
# reader about the file's structure counts as a failure. Exit 0 when everything matches.
import io, sys, xlrd
log = io.StringIO()
book = xlrd.open_workbook(sys.argv[1], logfile=log, formatting_info=True)
parts = open(sys.argv[2], 'rb').read().decode('gbk').split('\x1e')
name, want = parts[0], [r.split('\x1f')[:-1] for r in parts[1:-1]]
problems = []
if 'WARNING' in log.getvalue() or 'ERROR' in log.getvalue():
    problems.append('reader says: ' + log.getvalue())
if book.sheet_names() != [name]:
    problems.append('sheets %r' % book.sheet_names())
sheet = book.sheet_by_index(0)
if sheet.nrows != len(want):
    problems.append('rows %d, want %d' % (sheet.nrows, len(want)))
for r, row in enumerate(want):
    for c, text in enumerate(row):
        got = sheet.cell(r, c) if r < sheet.nrows and c < sheet.row_len(r) else None
        kind = xlrd.XL_CELL_TEXT if text else xlrd.XL_CELL_BLANK
        if got is None or got.value != text or got.ctype != kind:
            problems.append('cell (%d, %d): %r, want %r' % (r, c, got, text[:80]))
        elif book.format_map[book.xf_list[got.xf_index].format_key].format_str != '@':
            problems.append('cell (%d, %d) is not formatted as text' % (r, c))
for p in problems[:10]:
    print(p)
sys.exit(1 if problems else 0)
