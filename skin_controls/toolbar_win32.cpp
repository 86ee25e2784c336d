// Skinned toolbars: every button painted over what lies behind the toolbar, in its state
// and style, with its icon (grey when disabled or indeterminate), drop-down arrow and text.
#include <windows.h>

#include <commctrl.h>

#include <algorithm>
#include <cstring>

#include "skin/drawing.h"
#include "skin/canvas.h"
#include "skin/frame.h"
#include "skin/memory_dc.h"
#include "skin/theme.h"
#include "skin_controls/composition.h"
#include "skin_controls/edits_lists.h"
#include "skin_controls/generic_controls.h"
#include "skin_controls/generic_logic.h"
#include "skin_controls/glyphs.h"
#include "skin_controls/toolbar_logic.h"

namespace bn::skin_controls {

namespace {

namespace gp = bn::gdiplus;
using bn::skin::argb;

constexpr Colorref kWhite = 0xFFFFFF, kBlack = 0x000000;
constexpr int kCorner = 5;
constexpr int kMeasureTrailingSpaces = 0x800;
constexpr int kCentre = 1;
constexpr int kEllipsisCharacter = 3;

// An icon of the image list, destroyed once when the paint is done.
class OwnedIcon {
 public:
  explicit OwnedIcon(HICON icon) : icon_(icon) {}
  ~OwnedIcon() {
    if (icon_) DestroyIcon(icon_);
  }
  // Copying is ruled out because two owners would destroy the same handle twice.
  OwnedIcon(const OwnedIcon&) = delete;
  OwnedIcon& operator=(const OwnedIcon&) = delete;
  HICON get() const { return icon_; }

 private:
  HICON icon_;
};

// The icon's size as GDI+ reads it; 0 x 0 without an icon.
void icon_size(HICON icon, int& width, int& height) {
  // Zeroed first, so that a missing or unreadable icon leaves 0 x 0, which draw_icon_grey takes as
  // nothing to draw.
  width = height = 0;
  gp::GdipBitmap bitmap;
  if (!icon || !bitmap.create_from_hicon(icon)) return;
  width = bitmap.get_width();
  height = bitmap.get_height();
}

// The button's text: its length asked first (-1: none), then length + 1 bytes; empty when
// either query fails.
std::string button_text(HWND toolbar, int command) {
  // The message carries no buffer size, so the toolbar's own answer to this first call decides how
  // much room the second one gets.
  const LRESULT length = SendMessageA(toolbar, TB_GETBUTTONTEXTA, static_cast<WPARAM>(command), 0);
  if (length <= 0 || length > 0xFFFF) return {};
  std::string text(static_cast<std::size_t>(length) + 1, '\0');
  const LRESULT copied =
      SendMessageA(toolbar, TB_GETBUTTONTEXTA, static_cast<WPARAM>(command), reinterpret_cast<LPARAM>(text.data()));
  if (copied <= 0) return {};
  // Cuts at the first zero byte, so the spare terminator never becomes part of the string.
  text.resize(std::min<std::size_t>(std::strlen(text.c_str()), static_cast<std::size_t>(length)));
  return text;
}

void round_rect(gp::GdipPath& path, int x, int y, int width, int height) {
  path.create();
  bn::skin::add_round_rect(path, static_cast<float>(x), static_cast<float>(y), static_cast<float>(width),
                           static_cast<float>(height), kCorner);
}

void fill_solid(gp::GdipGraphics& g, const gp::GdipPath& path, Colorref colour, int alpha) {
  gp::GdipSolidBrush brush;
  if (brush.create(argb(colour, alpha))) g.fill_path(brush, path);
}

// White at the centre fading to the theme colour at the rim.
void fill_glow(gp::GdipGraphics& g, const gp::GdipPath& path, int centre_alpha, int rim_alpha,
               const ToolbarButtonPlan& plan) {
  // The brush takes its shape from the button's path, and the single surround colour serves all of
  // the path's points. The plan's focus scales widen the centre from a point to a plateau, so the
  // fade is squeezed into a narrow band along the rim.
  gp::GdipPathGradientBrush brush;
  if (!brush.create_from_path(path)) return;
  brush.set_center_color(argb(kWhite, centre_alpha));
  brush.set_surround_colors({argb(bn::skin::theme_colour, rim_alpha)});
  brush.set_focus_scales(plan.focus_x, plan.focus_y);
  g.fill_path(brush, path);
}

void draw_fill(gp::GdipGraphics& g, const gp::GdipPath& path, const ToolbarButtonPlan& plan,
               const ToolbarButtonFacts& f) {
  switch (plan.fill) {
    case ButtonFill::pressed: {
      gp::GdipLinearGradientBrush brush;
      const float x = static_cast<float>(f.left);
      // Both points share one x, which makes the gradient run straight down. They differ in y
      // because a plan that is drawn has a height above zero; GDI+ refuses a gradient between
      // equal points.
      if (brush.create({x, static_cast<float>(f.top)}, {x, static_cast<float>(f.top + f.height)}, argb(kBlack, 60),
                       argb(kWhite, 100)))
        g.fill_path(brush, path);
      break;
    }
    case ButtonFill::checked:
      // The layers are translucent and their order matters: a white wash lightens what lies behind
      // the toolbar, the theme colour tints it, and the glow goes on top.
      fill_solid(g, path, kWhite, 100);
      fill_solid(g, path, bn::skin::theme_colour, 16);
      fill_glow(g, path, 100, 80, plan);
      break;
    case ButtonFill::hot:
      fill_solid(g, path, kWhite, 100);
      fill_solid(g, path, bn::skin::theme_colour, 10);
      fill_glow(g, path, 10, 60, plan);
      break;
    case ButtonFill::none:
      break;
  }
}

void draw_line(gp::GdipGraphics& g, const Line& line, Colorref colour, int alpha) {
  gp::GdipPen pen;
  if (pen.create(argb(colour, alpha), 1.0f)) g.draw_line(pen, line.x1, line.y1, line.x2, line.y2);
}

void draw_outline(gp::GdipGraphics& g, const gp::GdipPath& path, const ToolbarButtonFacts& f) {
  gp::GdipPen dark, light;
  if (dark.create(argb(kBlack, 100), 1.0f)) g.draw_path(dark, path);
  gp::GdipPath inner;
  // One pixel in on each side: a button 24 wide at left 10 gets its inner path at 11 with width
  // 22.
  round_rect(inner, f.left + 1, f.top + 1, f.width - 2, f.height - 2);
  if (light.create(argb(kWhite, 60), 1.0f)) g.draw_path(light, inner);
}

// What every button of one toolbar paint shares, read once: the image list and its icon
// size, the layout, the client width, the text colour and the font of the record.
struct ToolbarPaint {
  // Borrowed from the window property; nothing here destroys it.
  HIMAGELIST images = nullptr;
  int icon_width = 0, icon_height = 0;
  bool list_layout = false;
  int client_width = 0;
  Colorref text_colour = 0;
  gp::GdipFont font;
  // When false, draw_text draws nothing and the rest of the button is painted as usual.
  bool has_font = false;
};

void prepare(ToolbarPaint& p, HWND toolbar) {
  p.images = static_cast<HIMAGELIST>(bn::win32::window_property(toolbar, kImageListProperty));
  // Without an image list, or when its size can't be read, both sizes are 0 and the text box keeps
  // no room for an icon.
  if (!p.images || !ImageList_GetIconSize(p.images, &p.icon_width, &p.icon_height)) p.icon_width = p.icon_height = 0;
  p.list_layout = (SendMessageA(toolbar, TB_GETSTYLE, 0, 0) & TBSTYLE_LIST) != 0;
  RECT client{};
  GetClientRect(toolbar, &client);
  p.client_width = client.right;
  // The property's handle value is itself the colour, not a pointer to one; the mask keeps its 24
  // colour bits, and a null value reads as black.
  p.text_colour = static_cast<Colorref>(
      reinterpret_cast<UINT_PTR>(bn::win32::window_property(toolbar, kTextColourProperty)) & 0xFFFFFF);
  // A toolbar without a record still gets a font: the default name, size 12, no style bits. An
  // empty name or a size of 0 in a record falls back in the same way.
  const GenericControlSkinRecord* record = generic_record(toolbar);
  const std::string name = record && !record->font_name.empty() ? record->font_name : bn::skin::kDefaultFont;
  const int size = record && record->font_size ? record->font_size : 12;
  p.has_font = p.font.create_from_name(name, static_cast<float>(size), record ? record->font_style : 0);
}

void draw_text(gp::GdipGraphics& g, const std::string& text, const ToolbarButtonPlan& plan, const ToolbarPaint& p) {
  gp::GdipStringFormat format;
  gp::GdipSolidBrush brush;
  if (!p.has_font || !format.create(kMeasureTrailingSpaces) || !brush.create(argb(plan.text_colour))) return;
  format.set_alignment(kCentre);
  format.set_line_alignment(kCentre);
  format.set_trimming(kEllipsisCharacter);
  const TextBox& box = plan.text_box;
  g.draw_string(text, p.font, brush, {box.x, box.y, box.width, box.height}, format);
}

// Gathers the facts of one button by messages to the toolbar, has toolbar_button_plan decide, then
// draws the plan from back to front: fill, outline, lines, icon, arrow, text. The item rectangle
// is used as it comes, so the DC's origin must match the toolbar's client origin.
void paint_button(HWND toolbar, const ToolbarPaint& p, int index, HDC dc, bool hot) {
  TBBUTTON button{};
  if (!dc || !SendMessageA(toolbar, TB_GETBUTTON, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(&button)))
    return;
  RECT item{};
  SendMessageA(toolbar, TB_GETITEMRECT, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(&item));
  const std::string text = button_text(toolbar, button.idCommand);
  // A negative image index stands for no image or one supplied by callback, and gives no icon. For
  // a separator the field holds its width instead of an index, but the plan draws no icon for that
  // style.
  const OwnedIcon icon(p.images && button.iBitmap >= 0 ? ImageList_GetIcon(p.images, button.iBitmap, ILD_TRANSPARENT)
                                                       : nullptr);
  ToolbarButtonFacts facts;
  facts.index = index;
  facts.left = item.left;
  facts.top = item.top;
  facts.width = item.right - item.left;
  facts.height = item.bottom - item.top;
  facts.state = button.fsState;
  facts.style = button.fsStyle;
  facts.hot = hot;
  facts.list_layout = p.list_layout;
  facts.has_icon = icon.get() != nullptr;
  // The size is the image list's, common to all its icons; draw_icon_grey measures the icon itself
  // instead.
  facts.icon_width = facts.has_icon ? p.icon_width : 0;
  facts.icon_height = facts.has_icon ? p.icon_height : 0;
  facts.has_text = !text.empty();
  facts.client_width = p.client_width;
  facts.text_colour = p.text_colour;
  const ToolbarButtonPlan plan = toolbar_button_plan(facts);
  if (!plan.drawn) return;

  gp::GdipGraphics g;
  if (!g.create_from_hdc(dc)) return;
  gp::GdipPath path;
  round_rect(path, facts.left, facts.top, facts.width, facts.height);
  draw_fill(g, path, plan, facts);
  if (plan.outline) draw_outline(g, path, facts);
  if (plan.divider) {
    draw_line(g, plan.divider_dark, kBlack, 100);
    draw_line(g, plan.divider_light, kWhite, 150);
  }
  if (plan.separator != SeparatorLine::none) {
    draw_line(g, plan.separator_dark, kBlack, 100);
    draw_line(g, plan.separator_light, kWhite, 150);
  }
  if (plan.icon) {
    // GDI+ may still hold back drawing, while the icon goes to the same DC through GDI. Without
    // the flush the fill could land on top of the icon.
    g.flush();
    if (plan.icon_grey)
      draw_icon_grey(dc, plan.icon_x, plan.icon_y, icon.get(), facts.state);
    else
      DrawIconEx(dc, plan.icon_x, plan.icon_y, icon.get(), facts.icon_width, facts.icon_height, 0, nullptr, DI_NORMAL);
  }
  if (plan.arrow) {
    gp::GdipBitmap arrow;
    if (arrow_image(arrow)) g.draw_image_i(arrow, plan.arrow_x, plan.arrow_y);
  }
  if (plan.text) draw_text(g, text, plan, p);
}

}  // namespace

// Composes the whole toolbar in a memory DC over its background, then copies the finished picture
// to the owner's canvas and to the window, so no half-drawn button shows on screen. When there is
// no background DC it leaves early, and the record's full_repaint stays as it was.
void paint_toolbar(HWND toolbar) {
  const int count = static_cast<int>(SendMessageA(toolbar, TB_BUTTONCOUNT, 0, 0));
  const int hot = static_cast<int>(SendMessageA(toolbar, TB_GETHOTITEM, 0, 0));
  RECT client{};
  GetClientRect(toolbar, &client);
  const HDC dc = background_dc(toolbar, rect_inside_border(toolbar));
  if (!dc) return;
  {
    ToolbarPaint shared;
    prepare(shared, toolbar);
    // TB_GETHOTITEM gives -1 when no button is hot, which equals no index, so no button is then
    // drawn hot.
    for (int i = 0; i < count; ++i) paint_button(toolbar, shared, i, dc, i == hot);
  }
  blit_to_canvas(toolbar, dc, true, false);
  if (const bn::skin::ClippedDc window_dc(toolbar); window_dc)
    BitBlt(window_dc, 0, 0, client.right, client.bottom, dc, 0, 0, SRCCOPY);
  // The DC belongs to this function and is the source of both copies above, so it goes only after
  // them.
  bn::skin::delete_memory_dc(dc);
  if (GenericControlSkinRecord* record = generic_record(toolbar))
    record->full_repaint = full_repaint_after(GenericEvent::painted, record->full_repaint, true, false, false);
}

// Paints one button into the caller's DC and does nothing more: no background, no copy to the
// window, no change to the record. The shared facts are read afresh on each call, so a caller
// painting many buttons pays for them each time.
void paint_toolbar_button(HWND toolbar, int index, HDC dc, bool hot) {
  ToolbarPaint shared;
  prepare(shared, toolbar);
  paint_button(toolbar, shared, index, dc, hot);
}

// Draws the icon into an image of its own size, recolours that pixel by pixel, and copies it over
// with 0 as the left-out colour. Pixels that are 0 or a pure grey shade become 0, so the button's
// fill shows through there.
void draw_icon_grey(HDC dc, int x, int y, HICON icon, std::uint8_t state) {
  int w = 0, h = 0;
  icon_size(icon, w, h);
  if (!dc || w <= 0 || h <= 0) return;
  const bn::skin::RegisteredDc grey(w, h);
  if (!grey) return;
  DrawIconEx(grey, 0, 0, icon, w, h, 0, nullptr, DI_NORMAL);
  for (int i = 0; i < w; ++i)
    for (int j = 0; j < h; ++j) SetPixel(grey, i, j, grey_icon_pixel(GetPixel(grey, i, j), state));
  copy_keyed(dc, x, y, w, h, grey, 0);
}

}  // namespace bn::skin_controls
