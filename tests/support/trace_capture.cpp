/*
 * Runs a callback with one trace channel switched on through BN_DEBUG and returns what it wrote to
 * stderr, clearing the variable afterwards.
 */
#include "tests/support/trace_capture.h"

#include <gtest/gtest.h>

#include <cstdlib>

#include "platform/text/trace.h"

namespace bn::test {
namespace {

void set_debug(const std::string& value) {
#ifdef _WIN32
  // An empty value removes the variable here too, like unsetenv below.
  _putenv_s("BN_DEBUG", value.c_str());
#else
  if (value.empty())
    unsetenv("BN_DEBUG");
  else
    setenv("BN_DEBUG", value.c_str(), 1);
#endif
  bn::text::trace_reload();
}

}  // namespace

std::string trace_of(std::string_view channel, const std::function<void()>& body) {
  set_debug(std::string(channel));
  ::testing::internal::CaptureStderr();
  body();
  const std::string lines = ::testing::internal::GetCapturedStderr();
  set_debug("");
  return lines;
}

}  // namespace bn::test
