#include "platform/xls/biff.h"

#include <algorithm>
#include <cstdint>
#include <deque>
#include <unordered_map>

#include "platform/text/byte_order.h"
#include "platform/text/encoding.h"
#include "platform/xls/compound_file.h"
#include "platform/xls/workbook.h"

namespace bn::xls::detail {
namespace {

constexpr std::size_t kMaxRecordData = 8224;
constexpr std::uint16_t kCellXf = 15;
constexpr std::uint16_t kTextFormat = 49;  // the built-in format "@"

enum Record : std::uint16_t {
  kBof = 0x0809,
  kEof = 0x000A,
  kCodepage = 0x0042,
  kWindow1 = 0x003D,
  kDateMode = 0x0022,
  kFont = 0x0031,
  kXf = 0x00E0,
  kStyle = 0x0293,
  kBoundSheet = 0x0085,
  kSst = 0x00FC,
  kContinue = 0x003C,
  kExtSst = 0x00FF,
  kColInfo = 0x007D,
  kDimensions = 0x0200,
  kLabelSst = 0x00FD,
  kBlank = 0x0201,
  kWindow2 = 0x023E,
};

using bn::text::put_le16;
using bn::text::put_le32;

void put8(std::string& s, std::uint32_t v) { s.push_back(static_cast<char>(v & 0xFF)); }

void record(std::string& out, std::uint16_t type, std::string_view data) {
  put_le16(out, type);
  put_le16(out, static_cast<std::uint16_t>(data.size()));
  out.append(data);
}

bool compressible(std::u16string_view s) {
  return std::all_of(s.begin(), s.end(), [](char16_t c) { return c < 0x100; });
}

void put_chars(std::string& s, std::u16string_view chars, bool compressed) {
  for (char16_t c : chars) compressed ? put8(s, c) : put_le16(s, c);
}

// A string with a one-byte length, as sheet and font names are stored.
void put_short_string(std::string& s, std::u16string_view text) {
  const bool compressed = compressible(text);
  put8(s, static_cast<std::uint32_t>(text.size()));
  put8(s, compressed ? 0 : 1);
  put_chars(s, text, compressed);
}

void bof(std::string& out, std::uint16_t kind) {
  std::string d;
  put_le16(d, 0x0600);  // BIFF8
  put_le16(d, kind);
  put_le16(d, 0x0DBB);  // build
  put_le16(d, 0x07CC);  // year
  put_le32(d, 0);       // file history
  put_le32(d, 0x06);    // lowest version that can read all records
  record(out, kBof, d);
}

void font(std::string& out) {
  std::string d;
  put_le16(d, 240);     // 12 points
  put_le16(d, 0);       // plain
  put_le16(d, 0x7FFF);  // automatic colour
  put_le16(d, 400);     // normal weight
  put_le16(d, 0);       // no super- or subscript
  put8(d, 0);           // no underline
  put8(d, 0);           // family
  put8(d, 134);         // GB2312 character set
  put8(d, 0);
  put_short_string(d, bn::text::gbk_to_utf16("宋体"));
  record(out, kFont, d);
}

void xf(std::string& out, bool style, std::uint16_t format) {
  std::string d;
  put_le16(d, 0);  // font
  put_le16(d, format);
  put_le16(d, style ? 0xFFF5 : 0x0001);  // style XF / cell XF with the Normal style as parent, locked
  put8(d, 0x20);                         // general alignment, bottom
  put8(d, 0);                            // rotation
  put8(d, 0);                            // indent
  put8(d, style ? 0 : 0x04);             // a cell XF sets its own number format
  put_le32(d, 0);                        // borders
  put_le32(d, 0);
  put_le16(d, 0x20C0);  // pattern colours: automatic
  record(out, kXf, d);
}

// The shared string table: each distinct text once, referred to by index.
struct StringTable {
  std::deque<std::u16string> texts;
  std::unordered_map<std::u16string_view, std::uint32_t> index;
  std::uint32_t references = 0;

  std::uint32_t add(std::u16string text) {
    ++references;
    auto it = index.find(text);
    if (it != index.end()) return it->second;
    texts.push_back(std::move(text));
    const auto n = static_cast<std::uint32_t>(texts.size() - 1);
    index.emplace(texts.back(), n);
    return n;
  }
};

// SST, split into CONTINUE records where it outgrows one record, and its EXTSST index.
void write_strings(std::string& out, const StringTable& sst) {
  const std::size_t per_bucket = std::max<std::size_t>(8, sst.texts.size() / 128 + 1);
  std::string extsst;
  put_le16(extsst, static_cast<std::uint16_t>(per_bucket));

  std::string data;
  put_le32(data, sst.references);
  put_le32(data, static_cast<std::uint32_t>(sst.texts.size()));
  std::uint16_t type = kSst;
  auto flush = [&] {
    record(out, type, data);
    data.clear();
    type = kContinue;
  };
  std::size_t n = 0;
  for (const std::u16string& text : sst.texts) {
    const bool compressed = compressible(text);
    const std::size_t unit = compressed ? 1 : 2;
    // The length and flags never split, nor does a string start with no room for a character.
    if (data.size() + 3 + (text.empty() ? 0 : unit) > kMaxRecordData) flush();
    if (n++ % per_bucket == 0) {
      put_le32(extsst, static_cast<std::uint32_t>(out.size() + 4 + data.size()));  // stream position
      put_le16(extsst, static_cast<std::uint16_t>(4 + data.size()));               // offset in its record
      put_le16(extsst, 0);
    }
    put_le16(data, static_cast<std::uint16_t>(text.size()));
    put8(data, compressed ? 0 : 1);
    std::u16string_view rest = text;
    for (;;) {
      const std::size_t fit = std::min(rest.size(), (kMaxRecordData - data.size()) / unit);
      put_chars(data, rest.substr(0, fit), compressed);
      rest.remove_prefix(fit);
      if (rest.empty()) break;
      flush();
      put8(data, compressed ? 0 : 1);  // a continued string restates its flags
    }
  }
  flush();
  record(out, kExtSst, extsst);
}

bool valid_sheet_name(std::u16string_view name) {
  return !name.empty() && name.size() <= 31 && name.find_first_of(u":\\/?*[]") == std::u16string_view::npos &&
         name.front() != u'\'' && name.back() != u'\'';
}

}  // namespace

std::optional<std::string> build_workbook_stream(const std::vector<std::string>& titles,
                                                 const std::vector<std::vector<std::string>>& rows,
                                                 std::string_view sheet_name) {
  const std::u16string sheet = bn::text::gbk_to_utf16(sheet_name);
  if (!valid_sheet_name(sheet) || rows.size() + 1 > kMaxRows) return std::nullopt;
  std::size_t columns = titles.size();
  for (const auto& row : rows) columns = std::max(columns, row.size());
  if (columns > kMaxColumns) return std::nullopt;
  const std::size_t row_count = columns == 0 ? 0 : rows.size() + 1;

  // Cells: the string index of each, or none for an empty text; column widths in bytes.
  constexpr std::uint32_t kBlankCell = 0xFFFFFFFF;
  StringTable sst;
  std::vector<std::uint32_t> cells(row_count * columns, kBlankCell);
  std::vector<std::size_t> widths(columns, 0);
  for (std::size_t r = 0; r < row_count; ++r) {
    const std::vector<std::string>& row = r == 0 ? titles : rows[r - 1];
    for (std::size_t c = 0; c < row.size(); ++c) {
      if (row[c].empty()) continue;
      std::u16string text = bn::text::gbk_to_utf16(row[c]);
      if (text.size() > kMaxCellChars) return std::nullopt;
      widths[c] = std::max(widths[c], row[c].size());
      cells[r * columns + c] = sst.add(std::move(text));
    }
  }

  std::string out;
  bof(out, 0x0005);
  {
    std::string d;
    put_le16(d, 1200);  // UTF-16
    record(out, kCodepage, d);
  }
  {
    std::string d;
    for (std::uint16_t v : {0x01E0u, 0x005Au, 0x3FCFu, 0x2A4Eu, 0x0038u, 0u, 0u, 1u, 0x0258u}) put_le16(d, v);
    record(out, kWindow1, d);
  }
  record(out, kDateMode, std::string(2, '\0'));
  for (int i = 0; i < 4; ++i) font(out);
  for (int i = 0; i < 15; ++i) xf(out, true, 0);
  xf(out, false, kTextFormat);
  {
    std::string d;
    put_le16(d, 0x8000);  // built-in style of XF 0
    put8(d, 0);           // "Normal"
    put8(d, 0xFF);
    record(out, kStyle, d);
  }
  std::size_t sheet_offset_at;
  {
    std::string d;
    put_le32(d, 0);  // stream position of the sheet, filled in below
    put8(d, 0);      // visible
    put8(d, 0);      // worksheet
    put_short_string(d, sheet);
    sheet_offset_at = out.size() + 4;
    record(out, kBoundSheet, d);
  }
  write_strings(out, sst);
  record(out, kEof, {});

  const auto sheet_start = static_cast<std::uint32_t>(out.size());
  bn::text::store_le32(out.data() + sheet_offset_at, sheet_start);

  // The sheet's records, and room for the compound file around the stream.
  const std::size_t estimate = out.size() + cells.size() * 14 + columns * 16 + 256;
  out.reserve(estimate + compound_file_overhead(estimate));
  bof(out, 0x0010);
  for (std::size_t c = 0; c < columns; ++c) {
    // Wide enough for the longest text, within reason (a GBK byte is about one digit wide).
    std::string d;
    put_le16(d, static_cast<std::uint16_t>(c));
    put_le16(d, static_cast<std::uint16_t>(c));
    put_le16(d, static_cast<std::uint16_t>((std::clamp<std::size_t>(widths[c], 8, 60) + 2) * 256));
    put_le16(d, kCellXf);
    put_le16(d, 0);
    put_le16(d, 0);
    record(out, kColInfo, d);
  }
  {
    std::string d;
    put_le32(d, 0);
    put_le32(d, static_cast<std::uint32_t>(row_count));
    put_le16(d, 0);
    put_le16(d, static_cast<std::uint16_t>(columns));
    put_le16(d, 0);
    record(out, kDimensions, d);
  }
  std::string cell;
  for (std::size_t r = 0; r < row_count; ++r)
    for (std::size_t c = 0; c < columns; ++c) {
      const std::uint32_t s = cells[r * columns + c];
      cell.clear();
      put_le16(cell, static_cast<std::uint16_t>(r));
      put_le16(cell, static_cast<std::uint16_t>(c));
      put_le16(cell, kCellXf);
      if (s == kBlankCell) {
        // Cells a row does not have stay absent; empty texts are blank cells.
        const auto& row = r == 0 ? titles : rows[r - 1];
        if (c < row.size()) record(out, kBlank, cell);
      } else {
        put_le32(cell, s);
        record(out, kLabelSst, cell);
      }
    }
  {
    std::string d;
    put_le16(d, 0x06B6);  // grid, headers, zeros, default grid colour, outline symbols, selected, paged
    put_le16(d, 0);       // top row
    put_le16(d, 0);       // left column
    put_le16(d, 64);      // grid colour
    put_le16(d, 0);
    put_le16(d, 0);  // zoom in page-break preview
    put_le16(d, 0);  // zoom in normal view
    put_le32(d, 0);
    record(out, kWindow2, d);
  }
  record(out, kEof, {});
  return out;
}

}  // namespace bn::xls::detail
