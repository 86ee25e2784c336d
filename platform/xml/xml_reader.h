#pragma once
// A read-only XML tree loaded from a GBK file, addressed by paths.
//
// A path is a list of segments separated by "/": "@n" steps to the n-th child element
// (1-based), any other segment to the first child element of that name; empty segments
// are skipped. Paths start at the document, so "@1" is the root element, "@1/" is the
// root too, and "@1/@2" its second child element.
#include <string>
#include <string_view>
#include <vector>

namespace bn::xml {

class XmlTree {
 public:
  // Loads a file (GBK path). Its bytes are GBK unless the file declares another encoding
  // (or starts with a byte-order mark). False, and an empty tree, when the file cannot be
  // read or is not well-formed XML.
  bool load_file(std::string_view gbk_path);
  bool load_bytes(std::string_view bytes);
  void release();
  bool loaded() const { return !nodes_.empty(); }

  // The number of child elements of the node at `path`; 0 when there is no such node.
  int child_count(std::string_view path) const;
  // The character data directly inside the node at `path`, as GBK, with leading and
  // trailing blanks and line breaks removed; empty when there is no such node.
  std::string text(std::string_view path) const;

 private:
  struct Node {
    std::string name;  // GBK
    std::string text;  // GBK
    std::vector<std::size_t> children;
  };
  const Node* find(std::string_view path) const;

  std::vector<Node> nodes_;  // nodes_[0] is the document
};

}  // namespace bn::xml
