// libFuzzer target for ZIP extraction: each input is an archive, extracted into a scratch
// folder of this process that is emptied after every run. A refused archive must leave the
// folder as it found it: empty, with no staging folder left behind. (An extracted archive
// may itself hold a name like a staging folder's, so nothing is judged after a success.)
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <string_view>
#include <system_error>

#include <unistd.h>

#include "platform/archive/zip.h"

namespace fs = std::filesystem;

namespace {

// The extraction folder of this process, removed when it ends.
struct ScratchFolder {
  fs::path dir = fs::temp_directory_path() / ("bn-zip-fuzz-" + std::to_string(getpid()));
  ScratchFolder() { fs::create_directories(dir); }
  ~ScratchFolder() {
    std::error_code ec;
    fs::remove_all(dir, ec);
  }
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  // An exact-size heap copy, so that any read past the end is caught.
  const std::string archive(reinterpret_cast<const char*>(data), size);
  static const ScratchFolder scratch;
  const fs::path& dir = scratch.dir;
  const bool ok = bn::archive::extract_zip(archive, dir.string());
  std::error_code ec;
  for (const auto& entry : fs::directory_iterator(dir, ec)) {
    if (!ok) std::abort();
    fs::remove_all(entry.path(), ec);
  }
  return 0;
}
