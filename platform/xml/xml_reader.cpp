/*
 * Parses XML with Expat and keeps the elements in one flat vector, where each node refers to its
 * children by index. load_bytes runs the parse: the callbacks collect UTF-8 in a Builder, and the
 * nodes are made from it, converted to GBK, only after the whole input has parsed. Input that
 * names no encoding is parsed as "GBK", which Expat does not know itself and asks gbk_encoding
 * about. child_count and text both go through find, which walks a path down from the document
 * node.
 */
#include "platform/xml/xml_reader.h"

#include <expat.h>

#include <algorithm>
#include <cctype>
#include <charconv>

#include "platform/text/files.h"
#include "platform/text/encoding.h"

namespace bn::xml {
namespace {

bool same_name_nocase(std::string_view a, std::string_view b) {
  return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
           return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
         });
}

bool is_gbk_name(std::string_view name) {
  for (std::string_view known : {"GBK", "GB2312", "CP936", "MS936", "WINDOWS-936", "X-GBK", "GB_2312-80", "CSGB2312",
                                 "EUC-CN"})
    if (same_name_nocase(name, known)) return true;
  return false;
}

// Expat calls this for a lead byte that the map marks -2, with s at that byte. An impossible trail
// byte returns -1, which Expat reports as malformed input.
int convert_gbk_pair(void*, const char* s) {
  auto trail = static_cast<unsigned char>(s[1]);
  if (trail < 0x40 || trail == 0x7F || trail == 0xFF) return -1;
  std::u16string u = bn::text::gbk_to_utf16(std::string_view(s, 2));
  // A pair the code page leaves undefined reads as U+FFFD rather than failing the file.
  return u.size() == 1 && u[0] != u'?' ? static_cast<int>(u[0]) : 0xFFFD;
}

// Fills Expat's map for single bytes: a value from 0 up is the character itself, -1 an invalid
// byte, -2 the start of a two-byte sequence for convert_gbk_pair. XML_STATUS_ERROR for a name not
// in the list makes the parse fail.
int XMLCALL gbk_encoding(void*, const XML_Char* name, XML_Encoding* info) {
  if (!is_gbk_name(name)) return XML_STATUS_ERROR;
  for (int b = 0; b < 0x80; ++b) info->map[b] = b;
  std::u16string euro = bn::text::gbk_to_utf16("\x80");
  info->map[0x80] = euro.size() == 1 && euro[0] != u'?' ? euro[0] : -1;
  for (int b = 0x81; b <= 0xFE; ++b) info->map[b] = -2;
  info->map[0xFF] = -1;
  info->data = nullptr;
  info->convert = convert_gbk_pair;
  info->release = nullptr;
  return XML_STATUS_OK;
}

// Whether the bytes name their own encoding (a byte-order mark or an encoding declaration).
bool declares_encoding(std::string_view bytes) {
  if (bytes.starts_with("\xEF\xBB\xBF") || bytes.starts_with("\xFF\xFE") || bytes.starts_with("\xFE\xFF"))
    return true;
  if (!bytes.starts_with("<?xml")) return false;
  std::string_view decl = bytes.substr(0, bytes.find("?>"));
  return decl.find("encoding") != std::string_view::npos;
}

std::string trimmed(std::string_view s) {
  const char* blanks = " \t\r\n";
  std::size_t first = s.find_first_not_of(blanks);
  if (first == std::string_view::npos) return {};
  return std::string(s.substr(first, s.find_last_not_of(blanks) - first + 1));
}

// The three vectors other than open run in parallel, indexed by node number, so add must extend
// them together.
struct Builder {
  std::vector<std::size_t> open;  // indexes of the open elements, the document first
  std::vector<std::string> utf8_text;
  std::vector<std::string> names;
  std::vector<std::vector<std::size_t>> children;

  std::size_t add(std::string name) {
    names.push_back(std::move(name));
    utf8_text.emplace_back();
    children.emplace_back();
    return names.size() - 1;
  }
};

void XMLCALL on_start(void* data, const XML_Char* name, const XML_Char**) {
  auto* b = static_cast<Builder*>(data);
  std::size_t node = b->add(name);
  b->children[b->open.back()].push_back(node);
  b->open.push_back(node);
}

void XMLCALL on_end(void* data, const XML_Char*) { static_cast<Builder*>(data)->open.pop_back(); }

// Expat may deliver one run of text in several calls, so the pieces are appended. Text around a
// child element joins up in its parent: "a<b/>c" gives "ac".
void XMLCALL on_text(void* data, const XML_Char* s, int len) {
  auto* b = static_cast<Builder*>(data);
  b->utf8_text[b->open.back()].append(s, static_cast<std::size_t>(len));
}

}  // namespace

bool XmlTree::load_file(std::string_view gbk_path) {
  // Released here as well, since a file that cannot be read never gets as far as load_bytes.
  release();
  std::string bytes;
  return bn::text::read_file(gbk_path, bytes) && load_bytes(bytes);
}

bool XmlTree::load_bytes(std::string_view bytes) {
  release();
  XML_Parser parser = XML_ParserCreate(declares_encoding(bytes) ? nullptr : "GBK");
  if (!parser) return false;
  Builder b;
  // Node 0 stands for the document and stays at the bottom of open, so the root element finds a
  // parent there too.
  b.open.push_back(b.add(""));
  XML_SetUserData(parser, &b);
  XML_SetElementHandler(parser, on_start, on_end);
  XML_SetCharacterDataHandler(parser, on_text);
  XML_SetUnknownEncodingHandler(parser, gbk_encoding, nullptr);
  // Expat takes int lengths: feed large inputs in pieces.
  constexpr std::size_t kPiece = 1 << 20;
  bool ok = true, last = false;
  // Runs at least once, so empty input also reaches Expat as a final piece and fails for want of a
  // root element.
  for (std::size_t at = 0; ok && !last;) {
    std::string_view piece = bytes.substr(at, kPiece);
    at += piece.size();
    last = at >= bytes.size();
    ok = XML_Parse(parser, piece.data(), static_cast<int>(piece.size()), last) == XML_STATUS_OK;
  }
  XML_ParserFree(parser);
  if (!ok) return false;

  nodes_.resize(b.names.size());
  for (std::size_t i = 0; i < nodes_.size(); ++i) {
    nodes_[i].name = bn::text::utf8_to_gbk(b.names[i]);
    nodes_[i].text = bn::text::utf8_to_gbk(trimmed(b.utf8_text[i]));
    nodes_[i].children = std::move(b.children[i]);
  }
  return true;
}

void XmlTree::release() { nodes_.clear(); }

// Takes one segment per turn: "@1/@2" goes to the document's first child, then to that node's
// second. A segment without a match makes node null, which ends the loop and is the result. An
// empty path gives the document itself.
const XmlTree::Node* XmlTree::find(std::string_view path) const {
  if (nodes_.empty()) return nullptr;
  const Node* node = &nodes_[0];
  while (node) {
    std::size_t slash = path.find('/');
    std::string_view seg = path.substr(0, slash);
    if (!seg.empty()) {
      const Node* next = nullptr;
      if (seg.front() == '@') {
        std::size_t n = 0;
        auto [end, ec] = std::from_chars(seg.data() + 1, seg.data() + seg.size(), n);
        // The number must fill the rest of the segment, so "@2x" and a bare "@" match nothing, and
        // neither does "@0".
        if (ec == std::errc() && end == seg.data() + seg.size() && n >= 1 && n <= node->children.size())
          next = &nodes_[node->children[n - 1]];
      } else {
        for (std::size_t c : node->children)
          if (nodes_[c].name == seg) {
            next = &nodes_[c];
            break;
          }
      }
      node = next;
    }
    if (slash == std::string_view::npos) break;
    path.remove_prefix(slash + 1);
  }
  return node;
}

int XmlTree::child_count(std::string_view path) const {
  const Node* node = find(path);
  return node ? static_cast<int>(node->children.size()) : 0;
}

std::string XmlTree::text(std::string_view path) const {
  const Node* node = find(path);
  return node ? node->text : std::string();
}

}  // namespace bn::xml
