// A second (and third) copy of a program writing one settings file, started by the settings
// tests: `text_ini_writer <file> <name> <count>` makes <count> writes through ini_write,
// key "<name>_<i>" = "值<i>", the even ones in section "写入<name>", the odd ones in the
// section "共同" that every copy writes, and lists the numbers of the writes that reported
// success, one a line, in "<file>.<name>.done". Exit code 0 once that list is written.
#include <cstdlib>
#include <string>

#include "platform/text/files.h"
#include "platform/text/ini.h"

int main(int argc, char** argv) {
  if (argc != 4) return 2;
  const std::string path = argv[1], name = argv[2];
  const int count = std::atoi(argv[3]);
  std::string done;
  for (int i = 0; i < count; ++i) {
    const std::string n = std::to_string(i);
    const std::string section = i % 2 ? std::string("共同") : "写入" + name;
    if (bn::text::ini_write(path, section, name + "_" + n, "值" + n)) done += n + "\n";
  }
  return bn::text::write_file(path + "." + name + ".done", done) ? 0 : 3;
}
