/*
 * Filters debug messages by channel and writes those that pass to stderr. The first query loads
 * the channel list from BN_DEBUG, and later ones search the stored text for the name between
 * commas. An atomic flag lets queries return without the mutex when nothing is enabled.
 */
#include "platform/text/trace.h"

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <mutex>
#include <string>

#ifdef _WIN32
#include <windows.h>
#endif

namespace bn::text {
namespace {

std::mutex g_mutex;
std::string g_channels;  // the value of BN_DEBUG, with commas around it: ",forms,db,"
std::atomic<bool> g_loaded{false};
std::atomic<bool> g_any{false};

void load_locked() {
  const char* v = std::getenv("BN_DEBUG");
  std::string channels(1, ',');
  if (v) {
    for (const char* p = v; *p; ++p)
      if (*p != ' ') channels.push_back(*p);
  }
  channels.push_back(',');
  g_channels.swap(channels);
  // Unset or blank BN_DEBUG leaves just the two enclosing commas, so only a longer text can name a
  // channel.
  g_any = g_channels.size() > 2;
  g_loaded = true;
}

}  // namespace

void trace_reload() {
  std::lock_guard lock(g_mutex);
  load_locked();
}

bool trace_on(std::string_view channel) {
  if (!g_loaded) trace_reload();
  if (!g_any) return false;
  std::lock_guard lock(g_mutex);
  if (g_channels.find(",all,") != std::string::npos) return true;
  std::string key = ",";
  key.append(channel);
  key += ",";
  return g_channels.find(key) != std::string::npos;
}

void trace(std::string_view channel, std::string_view message) {
  // trace_on locks g_mutex itself and the mutex is not recursive, so this must come before the
  // lock below.
  if (!trace_on(channel)) return;
  std::string line = "bn:";
  line.append(channel);
  line += ": ";
  line.append(message);
  line += "\n";
  std::lock_guard lock(g_mutex);
  std::fwrite(line.data(), 1, line.size(), stderr);
  std::fflush(stderr);
#ifdef _WIN32
  OutputDebugStringA(line.c_str());
#endif
}

}  // namespace bn::text
