// GBK (code page 936) code <-> character maps, built once from the runtime's
// WHATWG "gbk" decoder. For every code that code page 936 defines, that decoder
// gives the same character; user-defined (private-use) codes are left out.

const decoder = new TextDecoder('gbk');

const isPrivateUse = (cp) => cp >= 0xE000 && cp <= 0xF8FF;

export const codeToChar = new Map();
export const charToCode = new Map();

for (let lead = 0x81; lead <= 0xFE; lead++) {
  for (let trail = 0x40; trail <= 0xFE; trail++) {
    if (trail === 0x7F) continue;
    const s = decoder.decode(new Uint8Array([lead, trail]));
    const cp = s.codePointAt(0);
    if (s.length === 0 || cp === 0xFFFD || isPrivateUse(cp)) continue;
    const code = (lead << 8) | trail;
    codeToChar.set(code, s);
    if (!charToCode.has(s)) charToCode.set(s, code);
  }
}

// Code page 936 has two pinyin letters that the decoder maps to private use.
for (const [ch, code] of [['\u1E3F', 0xA8BC], ['\u01F9', 0xA8BF]]) {
  codeToChar.set(code, ch);
  charToCode.set(ch, code);
}

export const isHan = (ch) => {
  const cp = ch.codePointAt(0);
  return (cp >= 0x4E00 && cp <= 0x9FFF) || (cp >= 0x3400 && cp <= 0x4DBF) ||
         (cp >= 0xF900 && cp <= 0xFAFF) || cp === 0x3007;
};

// GB2312 level 1 and level 2 Chinese characters: rows 0xB0-0xF7, cells
// 0xA1-0xFE, except the five empty cells at the end of row 0xD7.
export function gb2312HanCodes() {
  const codes = [];
  for (let lead = 0xB0; lead <= 0xF7; lead++) {
    for (let trail = 0xA1; trail <= 0xFE; trail++) {
      if (lead === 0xD7 && trail >= 0xFA) continue;
      codes.push((lead << 8) | trail);
    }
  }
  return codes;
}

// GB2312 level 1 (the 3,755 common characters, rows 0xB0-0xD7).
export const isGb2312Level1 = (code) => code >= 0xB0A1 && code <= 0xD7F9;

// All Chinese characters of GBK, in code order.
export function gbkHanCodes() {
  return [...codeToChar.entries()].filter(([, ch]) => isHan(ch)).map(([c]) => c).sort((a, b) => a - b);
}

// Encodes a UTF-16 string as GBK bytes; returns null when a character has no GBK code.
export function encodeGbk(text) {
  const bytes = [];
  for (const ch of text) {
    const cp = ch.codePointAt(0);
    if (cp < 0x80) { bytes.push(cp); continue; }
    const code = charToCode.get(ch);
    if (code === undefined) return null;
    bytes.push(code >> 8, code & 0xFF);
  }
  return Buffer.from(bytes);
}

export const hex4 = (code) => '0x' + code.toString(16).toUpperCase().padStart(4, '0');

// A GBK byte string as the body of a C++ string literal: ASCII stays readable,
// other bytes are hex escapes, and the literal is split where a hex digit
// would otherwise extend an escape.
export function cLiteralBody(bytes) {
  let out = '';
  let afterEscape = false;
  for (const b of bytes) {
    if (b >= 0x20 && b < 0x7F) {
      const c = String.fromCharCode(b);
      if (afterEscape && /[0-9A-Fa-f]/.test(c)) out += '""';
      out += (c === '"' || c === '\\') ? '\\' + c : c;
      afterEscape = false;
    } else {
      out += '\\x' + b.toString(16).toUpperCase().padStart(2, '0');
      afterEscape = true;
    }
  }
  return out;
}
