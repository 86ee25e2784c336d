#include "platform/text/ini.h"

#include <filesystem>
#include <system_error>
#include <vector>

#include "platform/text/files.h"
#include "platform/text/gbk.h"

namespace bn::text {
namespace {

std::string_view trim(std::string_view s) {
  auto blank = [](char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; };
  while (!s.empty() && blank(s.front())) s.remove_prefix(1);
  while (!s.empty() && blank(s.back())) s.remove_suffix(1);
  return s;
}

bool same_name(std::string_view a, std::string_view b) {
  return a.size() == b.size() && (a.empty() || find_text(a, b, 1, true) == 1);
}

std::vector<std::string_view> split_lines(std::string_view content) {
  std::vector<std::string_view> lines;
  // The UTF-8 mark some editors add; a file that gathered several reads as one that has one,
  // so the reader and the writer agree on its first line.
  while (content.starts_with("\xEF\xBB\xBF")) content.remove_prefix(3);
  std::size_t pos = 0;
  while (pos < content.size()) {
    std::size_t nl = content.find('\n', pos);
    std::string_view line = content.substr(pos, nl == std::string_view::npos ? std::string_view::npos : nl - pos);
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    lines.push_back(line);
    if (nl == std::string_view::npos) break;
    pos = nl + 1;
  }
  return lines;
}

// "[name]" -> name (trimmed); false for any other line.
bool section_of(std::string_view line, std::string_view& name) {
  line = trim(line);
  if (line.empty() || line.front() != '[') return false;
  // The bracket must stand as a character of its own: 0x5D is also a GBK trail byte.
  const std::size_t close = find_text(line, "]");  // 1-based, 0 when there is none
  name = trim(line.substr(1, close == 0 ? std::string_view::npos : close - 2));
  return true;
}

// "key=value" -> key and value (both trimmed); false for lines without '='.
bool entry_of(std::string_view line, std::string_view& key, std::string_view& value) {
  std::size_t eq = line.find('=');
  if (eq == std::string_view::npos) return false;
  key = trim(line.substr(0, eq));
  value = trim(line.substr(eq + 1));
  return true;
}

bool has_line_break(std::string_view s) { return s.find_first_of("\r\n") != std::string_view::npos; }

// A lead byte standing last would take the ']' after it as its second byte.
bool ends_in_lone_lead_byte(std::string_view s) {
  std::size_t last = 0;
  for (std::size_t i = 0; i < s.size(); i += char_size_at(s, i)) last = i;
  return !s.empty() && last + 1 == s.size() && is_lead_byte(static_cast<unsigned char>(s[last]));
}

// Texts that would not read back as written, or would garble the file.
bool writable(std::string_view section, std::string_view key, std::string_view value) {
  return !key.empty() && !has_line_break(section) && !has_line_break(key) && !has_line_break(value) &&
         key.find('=') == std::string_view::npos && key.front() != '[' && !contains_text(section, "]") &&
         !ends_in_lone_lead_byte(section);
}

}  // namespace

std::string ini_read(std::string_view path, std::string_view section, std::string_view key) {
  std::string content;
  if (!read_file(path, content)) return {};
  section = trim(section);
  key = trim(key);
  bool in_section = false;
  bool seen_section = false;
  for (std::string_view line : split_lines(content)) {
    std::string_view name;
    if (section_of(line, name)) {
      if (seen_section && in_section) return {};  // only the first section of that name counts
      in_section = same_name(name, section);
      seen_section = seen_section || in_section;
      continue;
    }
    std::string_view k, v;
    if (in_section && entry_of(line, k, v) && same_name(k, key)) {
      if (v.size() >= 2 && (v.front() == '"' || v.front() == '\'') && v.back() == v.front())
        v = v.substr(1, v.size() - 2);
      return std::string(v);
    }
  }
  return {};
}

bool ini_write(std::string_view path, std::string_view section, std::string_view key, std::string_view value) {
  section = trim(section);
  key = trim(key);
  if (!writable(section, key, value)) return false;
  // Two copies of the program may write the file at once: each reads, changes and replaces
  // it under the lock, so neither loses what the other wrote.
  const FileLock lock(path);
  if (!lock.held()) return false;
  std::string content;
  std::error_code ec;
  // A missing file is an empty one; a file that is there but cannot be read is not
  // replaced by one holding only this key.
  if (!read_file(path, content) && std::filesystem::exists(native_path(path), ec)) return false;
  std::vector<std::string_view> lines = split_lines(content);
  const std::string entry = std::string(key) + "=" + std::string(value);

  // Find the first section of that name, the key in it, and its last non-blank line.
  std::size_t section_line = lines.size(), key_line = lines.size(), last_line = lines.size();
  std::string key_as_written;
  for (std::size_t i = 0; i < lines.size(); ++i) {
    std::string_view name;
    if (section_of(lines[i], name)) {
      if (section_line != lines.size()) break;
      if (same_name(name, section)) section_line = last_line = i;
      continue;
    }
    if (section_line == lines.size()) continue;
    if (!trim(lines[i]).empty()) last_line = i;
    std::string_view k, v;
    if (entry_of(lines[i], k, v) && same_name(k, key)) {
      key_line = i;
      key_as_written = std::string(k);
      break;
    }
  }

  std::string out;
  out.reserve(content.size() + entry.size() + section.size() + 8);
  auto put = [&](std::string_view line) {
    out.append(line);
    out.append("\r\n");
  };
  for (std::size_t i = 0; i < lines.size(); ++i) {
    if (i == key_line) {
      put(key_as_written + "=" + std::string(value));
      continue;
    }
    put(lines[i]);
    if (key_line == lines.size() && i == last_line) put(entry);
  }
  if (section_line == lines.size()) {
    if (!lines.empty() && !trim(lines.back()).empty()) put("");
    std::string header = "[";
    header.append(section).append("]");
    put(header);
    put(entry);
  }

  return write_file_replacing(path, out);
}

}  // namespace bn::text
