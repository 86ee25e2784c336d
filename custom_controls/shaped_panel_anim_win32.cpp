// The shaped panel's animated pictures: the four operations, the per-panel and the
// program-wide stop, and the worker that plays one picture (see the threads section of
// custom_controls/shaped_panel.h for what the workers share).
#include <algorithm>
#include <condition_variable>
#include <mutex>

#include "custom_controls/shaped_panel.h"
#include "gdiplus/gdiplus.h"
#include "platform/win32/gdi.h"
#include "skin/canvas.h"
#include "skin/frame.h"

namespace bn::custom_controls {

namespace {

namespace gp = bn::gdiplus;

// Workers started and not yet ended, in every panel (a worker let go still counts until
// it has ended), for the program's last stop.
std::mutex workers_mutex;
std::condition_variable workers_ended;
int live_count = 0;

constexpr auto kShutdownCap = std::chrono::seconds(10);

void forget_worker() {
  {
    std::lock_guard lock(workers_mutex);
    --live_count;
  }
  workers_ended.notify_all();
}

GifItemState state_of(const PanelGifItem& item) { return {item.stop != 0, item.worker.started()}; }

RECT place_of(const PanelGifItem& item) { return {item.x, item.y, item.x + item.width, item.y + item.height}; }

// The cache's `rect` onto the window, clearing what a worker drew there. The caller holds
// the shared mutex; nothing happens once the panel is going.
void clear_place(HWND hwnd, const PanelShared& shared, const RECT& rect) {
  if (!shared.alive || !shared.cache_dc) return;
  const bn::skin::ClippedDc dc(hwnd);
  if (!dc) return;
  BitBlt(dc, rect.left, rect.top, rect.right - rect.left, rect.bottom - rect.top, shared.cache_dc, rect.left,
         rect.top, SRCCOPY);
}

void start_worker(HWND hwnd, const ShapedPanelRecord& panel, PanelGifItem& item) {
  auto worker = std::make_shared<PanelWorker>();
  worker->hwnd = hwnd;
  worker->rect = place_of(item);
  worker->image = item.image;
  worker->shared = panel.shared;
  {
    std::lock_guard lock(workers_mutex);
    ++live_count;
  }
  const bool started = item.worker.start("panel picture", [worker](const bn::win32::StopSignal& stop) {
    gif_animation_thread(*worker, stop);
    forget_worker();
  });
  if (!started) forget_worker();  // the item counts as not running; a resume tries again
}

// Tells the item's worker to stop (under the shared mutex, so it draws nothing after
// this), clears its place with `clear`, then waits up to `wait_ms` for it without the
// mutex; a worker still running after the wait ends at its next check.
void end_worker(HWND hwnd, PanelShared& shared, PanelGifItem& item, int wait_ms, bool clear) {
  {
    std::lock_guard lock(shared.mutex);
    item.worker.stop();
    if (clear) clear_place(hwnd, shared, place_of(item));
  }
  item.worker.stop_and_join(std::max(wait_ms, 0));
}

PanelGifItem* gif_item(ShapedPanelRecord* panel, int index) {
  if (!panel || index < 1 || index > static_cast<int>(panel->animated_images.size())) return nullptr;
  return &panel->animated_images[static_cast<std::size_t>(index) - 1];
}

SIZE picture_size(const PanelBytes& bytes) {
  gp::GdipImage picture;
  if (!picture.load_from_bytes(bytes)) return {0, 0};
  return {picture.get_width(), picture.get_height()};
}

// The frame bitmap, in the screen's format (32 bits a pixel on the displays the program runs on).
HBITMAP frame_bitmap(int width, int height) {
  const bn::win32::WindowDc screen(nullptr);
  return screen ? CreateCompatibleBitmap(screen, width, height) : nullptr;
}

}  // namespace

// --- Operations ----------------------------------------------------------------------------------
int ShapedPanel::add_animated_image(const PanelBytes& image, int x, int y, std::optional<int> width,
                                    std::optional<int> height, std::optional<int> index) {
  ShapedPanelRecord* p = shaped_panel_record(window_);
  if (!p || image.empty()) return -1;
  if (!index || p->animated_images.empty()) {
    const SIZE size = (width && height) ? SIZE{0, 0} : picture_size(image);
    PanelGifItem item;
    item.image = image;
    item.x = x, item.y = y;
    item.width = width.value_or(size.cx);
    item.height = height.value_or(size.cy);
    p->animated_images.push_back(std::move(item));
    start_worker(window_, *p, p->animated_images.back());
    return static_cast<int>(p->animated_images.size());
  }
  PanelGifItem* item = gif_item(p, *index);
  if (!item) return -1;
  const GifStep step = gif_step(state_of(*item), GifEvent::replace);
  if (step.end_worker) end_worker(window_, *p->shared, *item, step.wait_ms, step.clear_old_place);
  item->image = image;
  item->x = x, item->y = y;
  if (width) item->width = *width;
  if (height) item->height = *height;
  item->stop = 0;
  start_worker(window_, *p, *item);
  return *index;
}

int ShapedPanel::move_animated_image(std::optional<int> x, std::optional<int> y, std::optional<int> width,
                                     std::optional<int> height, int index) {
  ShapedPanelRecord* p = shaped_panel_record(window_);
  PanelGifItem* item = gif_item(p, index);
  if (!item) return 0;
  const GifStep step = gif_step(state_of(*item), GifEvent::move);
  if (step.end_worker) {
    end_worker(window_, *p->shared, *item, step.wait_ms, step.clear_old_place);
  } else {
    std::lock_guard lock(p->shared->mutex);
    clear_place(window_, *p->shared, place_of(*item));
  }
  if (x) item->x = *x;
  if (y) item->y = *y;
  if (width) item->width = *width;
  if (height) item->height = *height;
  if (step.start_worker) {
    item->stop = 0;
    start_worker(window_, *p, *item);
  }
  return 1;
}

int ShapedPanel::stop_animation(int index) {
  ShapedPanelRecord* p = shaped_panel_record(window_);
  PanelGifItem* item = gif_item(p, index);
  if (!item) return 0;
  const GifStep step = gif_step(state_of(*item), GifEvent::stop);
  item->stop = 1;
  if (step.end_worker) end_worker(window_, *p->shared, *item, 0, step.clear_old_place);
  return 1;
}

int ShapedPanel::resume_animation(int index) {
  ShapedPanelRecord* p = shaped_panel_record(window_);
  PanelGifItem* item = gif_item(p, index);
  if (!item) return 0;
  const GifStep step = gif_step(state_of(*item), GifEvent::resume);
  item->stop = 0;
  if (step.start_worker) start_worker(window_, *p, *item);
  return 1;
}

void shaped_panel_stop_threads(HWND hwnd) {
  ShapedPanelRecord* p = shaped_panel_record(hwnd);
  if (!p) return;
  // Every worker is told first, so they all wind down together.
  {
    std::lock_guard lock(p->shared->mutex);
    for (PanelGifItem& item : p->animated_images) {
      item.stop = 1;
      item.worker.stop();
    }
  }
  for (PanelGifItem& item : p->animated_images) {
    const GifStep step = gif_step(state_of(item), GifEvent::destroy);
    if (step.end_worker) end_worker(hwnd, *p->shared, item, step.wait_ms, false);
  }
  p->animated_images.clear();
}

bool shaped_panel_stop_threads() {
  // A worker let go has been told already; the running ones are their items'.
  for (ShapedPanelRecord& panel : shaped_panel_records)
    for (PanelGifItem& item : panel.animated_images) item.worker.stop();
  std::unique_lock lock(workers_mutex);
  return workers_ended.wait_for(lock, kShutdownCap, [] { return live_count == 0; });
}

int shaped_panel_live_workers() {
  std::lock_guard lock(workers_mutex);
  return live_count;
}

// --- The worker ----------------------------------------------------------------------------------
void copy_panel_cache_rect(const PanelShared& shared, HDC frame_dc, const RECT& rect) {
  if (shared.alive && shared.cache_dc)
    BitBlt(frame_dc, 0, 0, rect.right - rect.left, rect.bottom - rect.top, shared.cache_dc, rect.left, rect.top,
           SRCCOPY);
}

void gif_animation_thread(const PanelWorker& worker, const bn::win32::StopSignal& stop) {
  const RECT r = worker.rect;
  const int width = r.right - r.left, height = r.bottom - r.top;
  gp::GdipImage picture;
  // A picture that cannot be played draws nothing; the worker only waits to be stopped.
  if (width <= 0 || height <= 0 || worker.image.empty() || !picture.load_from_bytes(worker.image)) {
    stop.wait(-1);
    return;
  }
  std::vector<std::int32_t> delays;
  picture.get_frame_delays(delays);
  const int frames = picture.get_frame_count(gp::kFrameDimensionTime);
  const FrameSchedule schedule = frame_schedule(frames, delays);

  const bn::win32::MemoryDc frame_dc;
  const bn::win32::GdiObject<HBITMAP> bitmap(frame_dc ? frame_bitmap(width, height) : nullptr);
  const bn::win32::Selection keep(frame_dc, bitmap.get());
  if (bitmap) {
    gp::GdipGraphics g;
    g.create_from_hdc(frame_dc);
    for (int k = 0; !stop.requested();) {
      if (frames > 1) picture.select_active_frame(gp::kFrameDimensionTime, k);
      {
        std::lock_guard lock(worker.shared->mutex);
        if (!worker.shared->alive || stop.requested()) break;
        copy_panel_cache_rect(*worker.shared, frame_dc, r);
        g.draw_image_rect(picture, 0, 0, static_cast<float>(width), static_cast<float>(height));
        g.flush(gp::kFlushIntentionSync);
        const bn::skin::Extent bound{worker.shared->width, worker.shared->height};
        if (const bn::skin::ClippedDc dc(worker.hwnd, nullptr, bound); dc)
          BitBlt(dc, r.left, r.top, width, height, frame_dc, 0, 0, SRCCOPY);
      }
      if (stop.wait(schedule.delays_ms[static_cast<std::size_t>(k)])) break;
      k = schedule.next(k);
    }
  } else {
    stop.wait(-1);
  }
}

}  // namespace bn::custom_controls
