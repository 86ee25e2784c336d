// A thousand shaped panels on one skinned window: attached, given two animated pictures,
// a still picture and a text, repainted in a loop while the workers play, stopped,
// resumed, moved and destroyed, with another panel (its button's container) attached and
// detached meanwhile.
// Threads, workers, containers, the memory-DC registry, the engine's GDI objects, the live GDI+
// objects, the panel records and (where Wine gives them) the GDI and USER objects end
// where they started; private bytes before and after are printed.
#include <gtest/gtest.h>
#include <windows.h>

#include "custom_controls/shaped_panel.h"
#include "tests/custom_controls/panel_fixture.h"

namespace bn::custom_controls {
namespace {

using namespace bn::custom_controls::testing;

class PanelLeak : public PanelTest {};

struct Pictures {
  Bytes gif = colour_gif(16, {kRed, kGreen, kBlue}, {1, 1, 1});
  Bytes still = png_bytes(Image(12, 12, kBlue));
};

void one_round(HWND host, const Pictures& pictures) {
  const auto make = [&](int x) {
    return CreateWindowExA(0, "STATIC", "", WS_CHILD | WS_VISIBLE, x, 40, 160, 80, host, nullptr,
                           GetModuleHandleA(nullptr), nullptr);
  };
  const HWND hwnd = make(20), other = make(200);
  CreateWindowExA(0, "BUTTON", "按钮", WS_CHILD | WS_VISIBLE, 10, 10, 60, 22, other, nullptr, GetModuleHandleA(nullptr),
                  nullptr);  // the second panel is its button's container
  ShapedPanel panel, second;
  panel.attach(hwnd, kShapeRounded, kMarginAll, 1);
  panel.set_gradient(kGradientDown, 0xFFFFFF, 160, 0x22CADD, 60);
  panel.add_image(pictures.still, 100, 40);
  panel.add_text("面板", {.x = 10, .y = 50});
  panel.add_animated_image(pictures.gif, 10, 10);
  panel.add_animated_image(pictures.gif, 40, 10, 24, 24);
  second.attach(other, kShapeEllipse);
  for (int k = 0; k < 3; ++k) {
    panel.redraw();
    UpdateWindow(hwnd);
    MsgWaitForMultipleObjects(0, nullptr, FALSE, 2, QS_ALLINPUT);
  }
  second.redraw();
  UpdateWindow(other);
  DestroyWindow(other);  // the first panel is renumbered while its workers play
  panel.stop_animation(1);
  panel.resume_animation(1);
  panel.move_animated_image(60, std::nullopt, std::nullopt, std::nullopt, 2);
  panel.redraw();
  UpdateWindow(hwnd);
  DestroyWindow(hwnd);
}

TEST_F(PanelLeak, AThousandPanels) {
  add_control_counters();
  add_census_counter("panel records", [] { return static_cast<long>(shaped_panel_records.size()); });
  add_census_counter("panel workers", [] { return static_cast<long>(shaped_panel_live_workers()); });
  add_census_counter("threads", [] { return process_threads(); });
  add_census_counter("live GDI handles", [] { return live_gdi_handles(); });
  add_census_counter("containers", [this] {
    long n = 0;
    for (const auto& c : record_of(host_).container_records) n += c.hwnd != nullptr;
    return n;
  });
  const Pictures pictures;
  // First-use allocations settle, Wine's cache of window DCs among them: it grows to the
  // most DCs ever taken at once (the workers and the user-interface thread take their own)
  // and keeps them.
  for (int n = 0; n < 40; ++n) one_round(host_, pictures);
  pump_pending();
  ASSERT_TRUE(pump_until([] { return shaped_panel_live_workers() == 0; }));
  const int rounds = leak_rounds("BN_PANEL_LEAK_ROUNDS");
  const auto counted_rounds = [&] {
    LeakCheck check;
    for (int n = 0; n < rounds; ++n) {
      one_round(host_, pictures);
      if (n % 20 == 0) pump_pending();
    }
    pump_pending();
    // Workers end on their own threads; wait for them before counting.
    EXPECT_TRUE(pump_until([&] {
      return shaped_panel_live_workers() == 0 && process_threads() <= check.before()["threads"];
    }));
    return check.finish(rounds);
  };
  // The DC cache can still grow once, when more workers than ever before take a DC at the
  // same moment; a leak grows again over the next rounds, the cache does not.
  if (!counted_rounds()) {
    EXPECT_TRUE(counted_rounds());
  }
}

}  // namespace
}  // namespace bn::custom_controls
