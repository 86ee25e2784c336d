# Reads the workbooks the export test left, each against its expected table, with the
# workbook check script: check_exports.py CHECK_SCRIPT FOLDER NAME...  (NAME.xls, NAME.want)
import os, subprocess, sys

script, folder, names = sys.argv[1], sys.argv[2], sys.argv[3:]
failed = []
for name in names:
    book, want = os.path.join(folder, name + '.xls'), os.path.join(folder, name + '.want')
    if not (os.path.exists(book) and os.path.exists(want)):
        failed.append(name + ': not left by the export test')
        continue
    if subprocess.run([sys.executable, script, book, want]).returncode != 0:
        failed.append(name)
for f in failed:
    print('export check failed:', f)
sys.exit(1 if failed else 0)
