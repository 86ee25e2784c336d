// The tests' shared toolbox (namespace bn::test, library bn_test_support). One include
// gives all of it; the Windows-only parts come with it in the Windows build.
//
//   #include "tests/support/support.h"
//   using namespace bn::test;
//
//   ScratchDir dir("xls");                                   // scratch.h: a private temp folder
//   const Bytes png = png_bytes(two_tone(16, 16));           // pictures.h: PNG/BMP/JPEG/GIF bytes
//   EventRecorder seen;  seen.record("WM_PAINT");            // events.h: ordered event checks
//   EXPECT_TRUE(seen.matches({{"WM_PAINT"}}));
//   const Census before = take_census();                     // census.h: handle and registry counts
//   ...
//   EXPECT_TRUE(no_growth(before, take_census()));
//   const std::string lines = trace_of("db", [&] { q.run(); });  // trace_capture.h
//
//   // Windows build (ui.h):
//   click(hwnd, 10, 10);                                     // SetCursorPos + SendInput, pumped
//   ASSERT_TRUE(pump_until([&] { return done; }));           // wait for a state, with a cap
//   const Image shot = capture_window(hwnd);                 // pixels as on screen
//   EXPECT_TRUE(flat_near(shot, 20, 20, kRed));              // flat interior, tolerance, alpha masked
//   save_png(shot, "my_window");                             // my_window.png in the build folder
//   LoopbackHttpServer server;  server.reply_with({.body = "ok"});   // loopback_http.h
//
//   // The real program from outside (program.h; CMake: bn_test_uses_program(my_test)):
//   ProgramRun run(folder, BN_PROGRAM_EXE);                  // a scratch copy, started
//   const auto rows = list_view_rows(control_at(run.main_window(), WC_LISTVIEWA, 10, 200));
//
// Every helper reports failure through its result (false, empty, an AssertionResult);
// none throws, and none waits a fixed time.
#pragma once

#include "tests/support/census.h"
#include "tests/support/events.h"
#include "tests/support/image.h"
#include "tests/support/pictures.h"
#include "tests/support/scratch.h"
#include "tests/support/trace_capture.h"

#ifdef _WIN32
#include "tests/support/loopback_http.h"
#include "tests/support/program.h"
#include "tests/support/ui.h"
#endif
