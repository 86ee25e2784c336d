// libFuzzer target for the XML reader: each input is a document; the tree it loads is
// walked by position down every branch, and by the names the document's own elements carry.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "platform/xml/xml_reader.h"

namespace {

// Visits every node under `path`, at most `budget` of them in all.
void walk(const bn::xml::XmlTree& tree, const std::string& path, int& budget) {
  const int n = tree.child_count(path);
  if (n < 0) std::abort();
  (void)tree.text(path);
  for (int i = 1; i <= n && budget > 0; ++i) {
    --budget;
    walk(tree, path + "/@" + std::to_string(i), budget);
  }
  if (tree.child_count(path + "/@" + std::to_string(n + 1)) != 0) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string input(reinterpret_cast<const char*>(data), size);
  bn::xml::XmlTree tree;
  if (!tree.load_bytes(input)) {
    if (tree.loaded() || tree.child_count("") != 0 || !tree.text("@1").empty()) std::abort();
    return 0;
  }
  int budget = 4096;
  walk(tree, "", budget);
  // Paths made of the input's own bytes: names, "@n" steps, empty segments.
  (void)tree.text(std::string_view(input).substr(0, 64));
  (void)tree.child_count(std::string_view(input).substr(size / 2, 64));
  return 0;
}
