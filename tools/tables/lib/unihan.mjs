// Reads fields of Unicode's Unihan database (Debian package unicode-data,
// /usr/share/unicode/Unihan_*.txt.bz2).
import { execFileSync } from 'node:child_process';
import { existsSync } from 'node:fs';

const DIR = '/usr/share/unicode';

// Returns Map<field, Map<char, value text>> for the fields asked for.
export function loadUnihan(files, fields) {
  const want = new Set(fields);
  const result = new Map(fields.map((f) => [f, new Map()]));
  for (const file of files) {
    const path = `${DIR}/Unihan_${file}.txt.bz2`;
    if (!existsSync(path)) throw new Error(`${path} missing: apt-get install unicode-data`);
    const text = execFileSync('bzcat', [path], { maxBuffer: 1 << 30 }).toString('utf8');
    for (const line of text.split('\n')) {
      if (!line.startsWith('U+')) continue;
      const [cp, field, value] = line.split('\t');
      if (!want.has(field)) continue;
      result.get(field).set(String.fromCodePoint(parseInt(cp.slice(2), 16)), value);
    }
  }
  return result;
}

// Kangxi radical number -> the unified ideograph of the radical.
export function loadKangxiRadicals() {
  const text = execFileSync('cat', [`${DIR}/CJKRadicals.txt`]).toString('utf8');
  const map = new Map();
  for (const line of text.split('\n')) {
    const m = /^(\d+);\s*[0-9A-F]*;\s*([0-9A-F]+)/.exec(line);
    if (m) map.set(Number(m[1]), String.fromCodePoint(parseInt(m[2], 16)));
  }
  return map;
}

export function unihanVersion() {
  const text = execFileSync('sh', ['-c', `bzcat ${DIR}/Unihan_Readings.txt.bz2 | head -5`]).toString('utf8');
  const m = /Unihan_Readings\.txt[^\n]*\n#\s*Date:\s*([^\n]*)/.exec(text) ?? /Date:\s*([^\n]*)/.exec(text);
  return m ? m[1].trim() : 'unknown';
}
