// Builds the program's character tables from the pinned inputs listed in
// README.md. Run from this folder: `node generate.mjs [platform|naming|all]`.
// The outputs are committed; the build never runs this.
import { writeFileSync, mkdirSync } from 'node:fs';
import { dirname, resolve } from 'node:path';
import { fileURLToPath } from 'node:url';
import { pinyinTableInc, loadSimplifiedToTraditional, traditionalTableInc } from './lib/platform_tables.mjs';

const root = resolve(dirname(fileURLToPath(import.meta.url)), '../..');
const what = process.argv[2] ?? 'all';

function write(rel, content) {
  const path = resolve(root, rel);
  mkdirSync(dirname(path), { recursive: true });
  writeFileSync(path, content);
}

const stMap = loadSimplifiedToTraditional();

if (what === 'platform' || what === 'all') {
  const py = pinyinTableInc();
  write('platform/text/generated/pinyin_table.inc', py.text);
  const tr = traditionalTableInc(stMap);
  write('platform/text/generated/traditional_table.inc', tr.text);
  console.log(`pinyin_table.inc: ${py.count} characters; traditional_table.inc: ${tr.count} pairs`);
}

if (what === 'naming' || what === 'all') {
  const { buildNamingTables } = await import('./lib/naming_tables.mjs');
  const summary = buildNamingTables({ root, write, stMap });
  console.log(summary);
}
