// What the program's debug trace (platform/text/trace.h) writes while a piece of a test
// runs: the channel is switched on for the call alone (BN_DEBUG=<channel>) and stderr is
// captured, so a test can check that a silent failure left its line.
//
//   const std::string lines = bn::test::trace_of("gdiplus", [] { failing_call(); });
//   EXPECT_NE(lines.find("bn:gdiplus: status 2"), std::string::npos);
#pragma once

#include <functional>
#include <string>
#include <string_view>

namespace bn::test {

// BN_DEBUG is empty again afterwards (the trace off), whatever it was before.
std::string trace_of(std::string_view channel, const std::function<void()>& body);

}  // namespace bn::test
