// Pinyin readings of one character from pinyin-pro, most used first.
import { pinyin } from 'pinyin-pro';

const isPinyin = (s) => /^[a-zA-Z\u00C0-\u024F\u0300-\u036F\u1E00-\u1EFF ]+$/u.test(s) && /[a-z]/i.test(s.normalize('NFD'));

// Readings with tone marks, in pinyin-pro's order (first = most used).
export function tonedReadings(ch) {
  const all = pinyin(ch, { type: 'array', multiple: true, toneType: 'symbol' });
  const out = [];
  for (const r of all) if (isPinyin(r) && !out.includes(r)) out.push(r);
  return out;
}

// The toneless form of a reading: "ü" becomes "v" first, then tone marks go.
export function toneless(reading) {
  return reading.normalize('NFD')
    .replace(/u\u0308/g, 'v')
    .replace(/[\u0300-\u036F]/g, '')
    .toLowerCase();
}

// Distinct toneless readings, in order of use.
export function tonelessReadings(ch) {
  const out = [];
  for (const r of tonedReadings(ch)) {
    const t = toneless(r);
    if (!out.includes(t)) out.push(t);
  }
  return out;
}
