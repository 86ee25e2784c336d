#include "platform/xls/workbook.h"

#include <fstream>
#include <random>
#include <system_error>

#include "platform/text/files.h"
#include "platform/xls/biff.h"
#include "platform/xls/compound_file.h"

namespace fs = std::filesystem;

namespace bn::xls {

bool write_workbook(std::string_view gbk_path, const std::vector<std::string>& titles,
                    const std::vector<std::vector<std::string>>& rows, std::string_view sheet_name) {
  const fs::path target = bn::text::native_path(gbk_path);
  if (gbk_path.empty() || !target.has_filename()) return false;
  std::optional<std::string> stream = detail::build_workbook_stream(titles, rows, sheet_name);
  if (!stream) return false;

  fs::path temp = target;
  temp += ".tmp" + std::to_string(std::random_device{}() & 0xFFFFFF);
  bool ok;
  {
    std::ofstream out(temp, std::ios::binary | std::ios::trunc);
    ok = out && detail::write_compound_file(out, *stream);
    out.close();
    ok = ok && !out.fail();
  }
  std::error_code ec;
  if (ok) fs::rename(temp, target, ec);
  if (!ok || ec) {
    fs::remove(temp, ec);
    return false;
  }
  return true;
}

}  // namespace bn::xls
