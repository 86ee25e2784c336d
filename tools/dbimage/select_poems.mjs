// Picks the poems of the poetry library from the chinese-poetry corpus and writes them,
// in simplified characters, to resources/generated/poems.jsonl (one JSON object per line:
// {"dynasty", "poet", "title", "text"}, lines of a poem separated by "\n").
//
// Run once by hand: node tools/dbimage/select_poems.mjs
// The output is committed; the build only reads it. The selection is reproducible:
// the corpus and opencc-js are pinned in tools/tables/package.json, every ordering below
// is total, and nothing random or time-dependent is used.
//
// Rules:
//  - every character of a poet, title or text is a CJK ideograph of U+4E00..U+9FA5 (all of
//    which GBK holds) or one of a few punctuation marks that every GBK table maps alike;
//    a title may also hold blanks;
//  - (poet, title) is unique: the first poem in priority order wins;
//  - texts of MIN_TEXT_HAN to MAX_TEXT_CHARS characters, so the character picker stays usable;
//  - Tang and Song poems are ranked by their popularity figures shipped with the corpus;
//    the anthologies (three hundred Tang poems, three hundred Song lyrics, the thousand poems)
//    go first.

import { readFileSync, readdirSync, writeFileSync, mkdirSync } from 'node:fs';
import { dirname, join } from 'node:path';
import { fileURLToPath } from 'node:url';

const here = dirname(fileURLToPath(import.meta.url));
const root = join(here, '..', '..');
const modules = join(root, 'tools', 'tables', 'node_modules');
const corpus = join(modules, 'chinese-poetry', 'dist');
const OpenCC = await import(join(modules, 'opencc-js', 'dist', 'esm', 'full.js'));
const t2s = OpenCC.Converter({ from: 't', to: 'cn' });

const TOTAL = 13427;
const MAX_TEXT_CHARS = 400;
const MIN_TEXT_HAN = 8;
const FIXED_QUOTA = { 元: 600 };

const read = (...p) => JSON.parse(readFileSync(join(corpus, ...p), 'utf8'));
const files = (dir, re) => readdirSync(join(corpus, dir)).filter((f) => re.test(f))
  .sort((a, b) => Number(a.match(/\d+/)?.[0] ?? -1) - Number(b.match(/\d+/)?.[0] ?? -1));

const PUNCT = new Set('，。？！；：、“”‘’《》（）·—…');
const isHan = (c) => { const u = c.codePointAt(0); return u >= 0x4e00 && u <= 0x9fa5; };
const cleanText = (s) => [...s].every((c) => isHan(c) || PUNCT.has(c));
const cleanName = (s) => s.length > 0 && [...s].every((c) => isHan(c) || PUNCT.has(c) || c === ' ');

function normalise(dynasty, poet, title, lines) {
  const conv = (s) => t2s(String(s ?? '').replace(/[・‧•]/g, '·').replace(/\u3000/g, ' ').trim().replace(/ +/g, ' '));
  const p = conv(poet);
  // Titles keep no quotation marks: the corpus has stray ones ("凉州词二首” 一").
  const t = conv(title).replace(/[“”‘’]/g, '').trim().replace(/ +/g, ' ');
  // Editorial notes in full-width brackets ("一作", sources) are not part of the poem.
  const joined = (lines ?? []).map((l) => conv(l).replace(/ /g, '')).join('\n').replace(/（[^）]*）/g, '');
  if (/[（）]/.test(joined)) return null;
  const ls = joined.split('\n').filter((l) => [...l].some(isHan));
  if (ls.length === 0 || !cleanName(p) || !cleanName(t)) return null;
  if ([...ls.join('')].filter(isHan).length < MIN_TEXT_HAN) return null;
  const text = ls.join('\n');
  if (!ls.every(cleanText)) return null;
  if ([...text.replace(/\n/g, '')].length > MAX_TEXT_CHARS) return null;
  if (t === '句' || t.startsWith('句 ')) return null; // fragments
  return { dynasty, poet: p, title: t, text };
}

// Popularity from the corpus's ranking files, keyed by poet and title as the corpus writes them.
function loadRanks(dir, prefix, titleKey) {
  const ranks = new Map();
  for (const f of files(join('rank', dir), new RegExp('^' + prefix))) {
    for (const r of read('rank', dir, f)) {
      const score = ['baidu', 'so360', 'bing', 'bing_en', 'google']
        .reduce((s, k) => s + Math.log10(1 + Math.max(0, Number(r[k]) || 0)), 0);
      ranks.set(r.author + '\u0001' + r[titleKey], score);
    }
  }
  return ranks;
}

function ranked(list, ranks, titleKey) {
  return list
    .map((x, i) => ({ x, i, s: ranks.get(x.author + '\u0001' + x[titleKey]) ?? 0 }))
    .sort((a, b) => b.s - a.s || a.i - b.i)
    .map((e) => e.x);
}

const pools = new Map(); // dynasty -> candidates in priority order
const add = (d, p) => { if (p) { if (!pools.has(d)) pools.set(d, []); pools.get(d).push(p); } };

// Before Qin: the Book of Songs and the pre-Han authors of the Songs of Chu; the Han authors
// of the Songs of Chu go to Han.
for (const s of read('shijing', 'shijing.json')) add('先秦', normalise('先秦', '佚名', s.title, s.content));
const preQin = new Set(['屈原', '宋玉', '景差']);
for (const s of read('chuci', 'chuci.json')) {
  const d = preQin.has(s.author) ? '先秦' : '汉';
  add(d, normalise(d, s.author, s.title, s.content));
}
// Cao Cao's poems open the Wei-Jin period of the anthologies.
for (const s of read('caocaoshiji', 'caocao.json')) add('魏晋', normalise('魏晋', '曹操', s.title, s.paragraphs));

// The thousand poems: Tang, Song and Ming entries, authors written "（唐）孟浩然".
const qianjia = { 唐: [], 宋: [], 明: [] };
for (const group of read('mengxue', 'qianjiashi.json').content) {
  for (const s of group.content) {
    const m = String(s.author).match(/^（(.)）(.+)$/);
    const d = m && t2s(m[1]);
    if (d && qianjia[d]) qianjia[d].push(normalise(d, m[2], s.chapter, s.paragraphs));
  }
}

// Tang: the three hundred poems, the thousand poems, then the whole Tang collection by rank.
const tangRanks = loadRanks('poet', 'poet\\.tang', 'title');
for (const s of read('quantangshi', '唐诗三百首.json')) add('唐', normalise('唐', s.author, s.title, s.paragraphs));
for (const p of qianjia.唐) add('唐', p);
let tang = [];
for (const f of files('quantangshi', /^poet\.tang\.\d+\.json$/)) tang = tang.concat(read('quantangshi', f));
for (const s of ranked(tang, tangRanks, 'title')) add('唐', normalise('唐', s.author, s.title, s.paragraphs));

// Song: the three hundred lyrics and the thousand poems first, then poems and lyrics by rank,
// interleaved two poems to one lyric.
for (const s of read('songci', '宋词三百首.json')) add('宋', normalise('宋', s.author, s.rhythmic, s.paragraphs));
for (const p of qianjia.宋) add('宋', p);
const songRanks = loadRanks('poet', 'poet\\.song', 'title');
let songShi = [];
for (const f of files('quantangshi', /^poet\.song\.\d+\.json$/)) songShi = songShi.concat(read('quantangshi', f));
songShi = ranked(songShi, songRanks, 'title');
const ciRanks = loadRanks('ci', 'ci\\.song', 'rhythmic');
let songCi = [];
for (const f of files('songci', /^ci\.song\.\d+\.json$/)) songCi = songCi.concat(read('songci', f));
songCi = ranked(songCi, ciRanks, 'rhythmic');
for (let i = 0, j = 0; i < songShi.length || j < songCi.length;) {
  for (let k = 0; k < 2 && i < songShi.length; k++, i++) add('宋', normalise('宋', songShi[i].author, songShi[i].title, songShi[i].paragraphs));
  if (j < songCi.length) { add('宋', normalise('宋', songCi[j].author, songCi[j].rhythmic, songCi[j].paragraphs)); j++; }
}

// Yuan: the songs of the Yuan collection in corpus order.
for (const s of read('yuanqu', 'yuanqu.json')) add('元', normalise('元', s.author, s.title, s.paragraphs));
// Ming: the thousand poems' Ming entries. Qing: Nalan Xingde's collection.
for (const p of qianjia.明) add('明', p);
for (const s of read('nalanxingde', '纳兰性德诗集.json')) add('清', normalise('清', s.author, s.title, s.para));

// Unique (poet, title) inside each pool, then across pools.
const seen = new Set();
const unique = (list) => list.filter((p) => {
  const key = p.poet + '\u0001' + p.title;
  if (seen.has(key)) return false;
  seen.add(key);
  return true;
});

const order = ['先秦', '汉', '魏晋', '南北朝', '隋', '唐', '宋', '元', '辽', '金', '明', '清', '现当代', '不详'];
const chosen = new Map();
// Small periods are taken whole, Yuan up to its quota; Tang and Song share the rest 11 : 9.
for (const d of order.filter((d) => d !== '唐' && d !== '宋')) {
  const list = unique(pools.get(d) ?? []);
  chosen.set(d, FIXED_QUOTA[d] ? list.slice(0, FIXED_QUOTA[d]) : list);
}
const fixed = [...chosen.values()].reduce((n, l) => n + l.length, 0);
const rest = TOTAL - fixed;
const tangCount = Math.round((rest * 11) / 20);
chosen.set('唐', unique(pools.get('唐')).slice(0, tangCount));
chosen.set('宋', unique(pools.get('宋')).slice(0, rest - chosen.get('唐').length));

const out = [];
for (const d of order) for (const p of chosen.get(d) ?? []) out.push(JSON.stringify(p));
const target = join(root, 'resources', 'generated', 'poems.jsonl');
mkdirSync(dirname(target), { recursive: true });
writeFileSync(target, out.join('\n') + '\n');
console.log(order.map((d) => `${d} ${(chosen.get(d) ?? []).length}`).join(', '), '- total', out.length);
