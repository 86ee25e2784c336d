// The naming engine's character tables: pinyin with tone marks, dictionary
// stroke counts, numerology stroke-count lists and five-element lists, plus the
// dictionary rows for the database (resources/generated/zidian.tsv).
import { charToCode, gbkHanCodes, codeToChar, encodeGbk, cLiteralBody } from './gbk.mjs';
import { tonedReadings } from './readings.mjs';
import { traditionalOf } from './platform_tables.mjs';
import { loadUnihan, loadKangxiRadicals } from './unihan.mjs';

// ---------------------------------------------------------------- readings

// Entries whose readings are fixed here rather than taken from the sources.
const READING_OVERRIDES = new Map([
  ['卝', ['guàn']],
  ['中', ['zhòng', 'zhōng']],
]);

// The table starts with these entries, in this order; the rest follow by code.
const LEADING_ENTRIES = ['卝', '羋', '羐'];

// A reading is usable when every letter has a GBK code (à, ǐ, ü, ḿ ...).
const encodable = (r) => encodeGbk(r) !== null;

function unihanReadings(ch, uh) {
  const out = [];
  const add = (r) => { r = r.normalize('NFC'); if (encodable(r) && !out.includes(r)) out.push(r); };
  const mandarin = uh.get('kMandarin').get(ch);
  if (mandarin) mandarin.split(' ').forEach(add);
  const hanyu = uh.get('kHanyuPinyin').get(ch);
  if (hanyu) for (const part of hanyu.split(' ')) part.split(':')[1]?.split(',').forEach(add);
  return out;
}

// Readings with tone marks, most used first: pinyin-pro, else Unihan.
function readingsOf(ch, uh) {
  if (READING_OVERRIDES.has(ch)) return READING_OVERRIDES.get(ch);
  const fromPinyinPro = tonedReadings(ch).map((r) => r.normalize('NFC')).filter(encodable);
  return fromPinyinPro.length > 0 ? fromPinyinPro : unihanReadings(ch, uh);
}

// ---------------------------------------------------------------- strokes

const firstNumber = (v) => (v ? Number(v.split(' ')[0]) : 0);
const lastNumber = (v) => (v ? Number(v.split(' ').at(-1)) : 0);

// Numerology convention: characters whose dictionary radical is written in a
// reduced form count the radical's full form (扌 as 手 4, 氵 as 水 4, 忄 as 心 4,
// 犭 as 犬 4, 礻 as 示 5, 王 as 玉 5, 艹 as 艸 6, 衤 as 衣 6, 月 as 肉 6 for the
// meat radical, 辶 as 辵 7, 阝 on the right as 邑 7 and on the left as 阜 8).
const FULL_FORM_RADICALS = new Set([61, 64, 85, 94, 96, 113, 130, 140, 145, 162, 163, 170]);

// Numerals count by their value.
const NUMERALS = new Map([...'一二三四五六七八九十'].map((c, i) => [c, i + 1]));

// Common surnames whose traditional surname form is the character itself,
// where the general simplified-to-traditional map would pick another form.
const SURNAME_FORMS = new Map([...'于余党咸岳朴种范郁后台涂'].map((c) => [c, c]));

// Placements given exactly: these characters stand in these lists only, and
// the lists of 1, 2, 32 and 33 strokes hold exactly these characters.
const EXACT_STROKE_PLACEMENTS = new Map([
  ['升', [4, 8, 15]],
  ['干', [3, 11, 13]],
  ['吁', [32]],
  ['麤', [33]],
  ...[...'一乙'].map((c) => [c, [1]]),
  ...[...'二丁乃入了人刀刁力匕卜又'].map((c) => [c, [2]]),
]);
const EXACT_ONLY_COUNTS = new Set([1, 2, 32, 33]);
export const STROKE_LIST_COUNTS = [...Array(30).keys()].map((i) => i + 1).concat([32, 33]);

function traditionalFormOf(ch, stMap) {
  return SURNAME_FORMS.get(ch) ?? traditionalOf(stMap, ch);
}

// Numerology count of a character by its traditional form, or 0.
function numerologyCount(ch, stMap, uh, radicalStrokes) {
  if (NUMERALS.has(ch)) return NUMERALS.get(ch);
  const form = traditionalFormOf(ch, stMap);
  const total = lastNumber(uh.get('kTotalStrokes').get(form));
  const rs = uh.get('kRSKangXi').get(form);
  if (!total) return 0;
  if (!rs) return total;
  const [radical, residual] = rs.split(' ')[0].split('.').map(Number);
  if (!FULL_FORM_RADICALS.has(radical) || residual <= 0) return total;
  return Math.max(total, radicalStrokes.get(radical) + residual);
}

// ---------------------------------------------------------------- elements

export const ELEMENTS = ['金', '木', '水', '火', '土'];

// Rule: the Kangxi radical of the traditional form decides when it is one of
// 金 (167), 木 (75), 水 (85), 火 (86), 土 (32); otherwise the initial of the
// first reading decides by the five tones: lips b p m f -> 水, tongue d t n l
// -> 火, molars g k j q x -> 木, teeth z c s zh ch sh r -> 金, throat h y w
// and no initial -> 土.
const RADICAL_ELEMENTS = new Map([[167, '金'], [75, '木'], [85, '水'], [86, '火'], [32, '土']]);

// Characters that stand in two lists, given exactly.
const EXACT_ELEMENT_PLACEMENTS = new Map([
  ['自', ['土', '火']],
  ['章', ['土', '火']],
  ['文', ['土', '水']],
]);

function elementByTone(reading) {
  const r = reading.normalize('NFD').replace(/[\u0300-\u036F]/g, '').toLowerCase();
  if (/^[bpmf]/.test(r)) return '水';
  if (/^[dtnl]/.test(r)) return '火';
  if (/^[gkjqx]/.test(r)) return '木';
  if (/^(zh|ch|sh|[zcsr])/.test(r)) return '金';
  return '土';
}

function elementOf(ch, readings, stMap, uh) {
  const rs = uh.get('kRSKangXi').get(traditionalFormOf(ch, stMap));
  if (rs) {
    const radical = Number(rs.split(' ')[0].split('.')[0]);
    if (RADICAL_ELEMENTS.has(radical)) return RADICAL_ELEMENTS.get(radical);
  }
  return readings.length > 0 ? elementByTone(readings[0]) : null;
}

// ---------------------------------------------------------------- output

const HEADER = '// Generated by tools/tables/generate.mjs from pinned public data; do not edit.\n';

function literal(name, text, perLine = 96) {
  const bytes = encodeGbk(text);
  const lines = [];
  // Cut only between characters so every line stays valid GBK.
  let start = 0;
  const chars = [...text];
  let chunk = '';
  for (const c of chars) {
    chunk += c;
    if (chunk.length >= perLine / 2) { lines.push(chunk); chunk = ''; }
  }
  if (chunk) lines.push(chunk);
  void start;
  const body = lines.map((l) => `    "${cLiteralBody(encodeGbk(l))}"`).join('\n');
  return { code: `inline constexpr char ${name}[] =\n${body || '    ""'};\n`, bytes: bytes.length };
}

export function buildNamingTables({ write, stMap }) {
  const uh = loadUnihan(['Readings', 'IRGSources', 'RadicalStrokeCounts'],
    ['kMandarin', 'kHanyuPinyin', 'kTotalStrokes', 'kRSKangXi']);
  const radicalStrokes = new Map([...loadKangxiRadicals()].map(([n, ch]) => [n, lastNumber(uh.get('kTotalStrokes').get(ch))]));

  // Repertoire: every Chinese character of GBK that has a reading.
  const codes = gbkHanCodes();
  const rows = [];
  for (const code of codes) {
    const ch = codeToChar.get(code);
    const readings = readingsOf(ch, uh);
    const dict = firstNumber(uh.get('kTotalStrokes').get(ch));
    if (readings.length === 0 || !dict) continue;
    rows.push({ ch, code, readings, dict });
  }
  const lead = LEADING_ENTRIES.map((c) => rows.find((r) => r.ch === c));
  const ordered = lead.concat(rows.filter((r) => !LEADING_ENTRIES.includes(r.ch)));

  const pinyinText = ordered.map((r) => r.ch + r.readings.map((x) => x + ',').join('')).join('');
  const strokeText = ordered.map((r) => `${r.ch}${r.dict},`).join('');

  // Numerology lists.
  const lists = new Map(STROKE_LIST_COUNTS.map((n) => [n, []]));
  for (const r of ordered) {
    if (EXACT_STROKE_PLACEMENTS.has(r.ch)) continue;
    const n = numerologyCount(r.ch, stMap, uh, radicalStrokes);
    if (!lists.has(n) || EXACT_ONLY_COUNTS.has(n)) continue;
    lists.get(n).push(r.ch);
  }
  for (const [ch, counts] of EXACT_STROKE_PLACEMENTS) for (const n of counts) lists.get(n).push(ch);
  for (const n of STROKE_LIST_COUNTS) lists.get(n).sort((a, b) => charToCode.get(a) - charToCode.get(b));
  // The lists given exactly keep their given order.
  lists.set(1, [...'一乙']);
  lists.set(2, [...'二丁乃入了人刀刁力匕卜又']);

  // Element lists.
  const elements = new Map(ELEMENTS.map((e) => [e, []]));
  for (const r of ordered) {
    const placed = EXACT_ELEMENT_PLACEMENTS.get(r.ch) ?? [elementOf(r.ch, r.readings, stMap, uh)];
    for (const e of placed) if (e) elements.get(e).push(r.ch);
  }
  for (const e of ELEMENTS) elements.get(e).sort((a, b) => charToCode.get(a) - charToCode.get(b));

  // C++ include.
  const parts = [HEADER, '// GBK texts; included by naming/char_tables.cpp inside its namespace.\n\n'];
  const py = literal('kCharPinyinTable', pinyinText);
  const st = literal('kCharStrokeTable', strokeText);
  parts.push(py.code, '\n', st.code, '\n');
  let listBytes = 0;
  let listChars = new Set();
  for (const n of STROKE_LIST_COUNTS) {
    const l = literal(`kStrokeList${n}`, lists.get(n).join(''));
    listBytes += l.bytes;
    lists.get(n).forEach((c) => listChars.add(c));
    parts.push(l.code);
  }
  parts.push('\ninline constexpr int kStrokeListCounts[] = {' + STROKE_LIST_COUNTS.join(', ') + '};\n');
  parts.push('inline constexpr const char* kStrokeLists[] = {' + STROKE_LIST_COUNTS.map((n) => `kStrokeList${n}`).join(', ') + '};\n\n');
  const elementNames = { '金': 'Metal', '木': 'Wood', '水': 'Water', '火': 'Fire', '土': 'Earth' };
  for (const e of ELEMENTS) parts.push(literal(`kElementList${elementNames[e]}`, elements.get(e).join('')).code);
  parts.push('\n// In the order 金, 木, 水, 火, 土.\ninline constexpr const char* kElementLists[] = {'
    + ELEMENTS.map((e) => `kElementList${elementNames[e]}`).join(', ') + '};\n');
  write('naming/generated/char_tables.inc', parts.join(''));

  // Dictionary rows for the database.
  const tsv = ['zi\tpinyin\tbihua'].concat(ordered.map((r) => `${r.ch}\t${r.readings.join(',')}\t${r.dict}`));
  write('resources/generated/zidian.tsv', tsv.join('\n') + '\n');

  return {
    entries: ordered.length,
    pinyinBytes: py.bytes,
    strokeBytes: st.bytes,
    strokeListChars: listChars.size,
    strokeListBytes: listBytes,
    elementCounts: Object.fromEntries(ELEMENTS.map((e) => [e, elements.get(e).length])),
  };
}
