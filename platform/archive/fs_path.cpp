#include "platform/archive/fs_path.h"

#include <algorithm>

#include "platform/text/encoding.h"

namespace bn::archive {

std::filesystem::path fs_path(std::string_view gbk) {
#ifdef _WIN32
  return std::filesystem::path(bn::text::gbk_to_wide(gbk));
#else
  // After the conversion a "\" byte can only be a separator (UTF-8 trail bytes are >= 0x80).
  std::string utf8 = bn::text::gbk_to_utf8(gbk);
  std::replace(utf8.begin(), utf8.end(), '\\', '/');
  return std::filesystem::path(utf8);
#endif
}

}  // namespace bn::archive
