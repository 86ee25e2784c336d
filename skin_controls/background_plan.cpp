/*
 * Works out what lies behind a control without drawing anything: which canvas to copy, from which
 * offset, and which colour fills go on top. The input is a chain of window facts that starts at
 * the control and runs outward through its parents. A walk along that chain finds the first panel,
 * skinned window or registered container, and this picks one of four cases. Each case sets the
 * copy source first, then adds fills in drawing order, and marks the plan found last; a required
 * source that is not in the chain gives an empty plan. The remaining functions compute border and
 * tab page rectangles from plain numbers.
 */
#include "skin_controls/background_plan.h"

#include <cstddef>

namespace bn::skin_controls {

namespace {

constexpr int kGroupBoxOutlineTop = 5;
constexpr int kGroupBoxOutlineShrink = 6;
constexpr int kGroupBoxRectTop = 4;
constexpr int kRoundCorner = 5;
constexpr unsigned kTabsVertical = 0x80;
// One bit serves two sides: together with the vertical bit it means right, alone it means bottom.
constexpr unsigned kTabsRightOrBottom = 0x2;

// Fill colours are signed where only a "positive" colour lends its fill.
bool positive(Colorref colour) { return static_cast<std::int32_t>(colour) > 0; }

// Plain division rounds towards zero, while this rounds down: -3 gives -2 instead of -1, and 3
// gives 1.
int floor_half(int value) { return value >= 0 ? value / 2 : -((-value + 1) / 2); }

const WindowFacts* find(const Ancestry& chain, WindowId id) {
  if (!id) return nullptr;
  for (const WindowFacts& node : chain)
    if (node.id == id) return &node;
  return nullptr;
}

const WindowFacts* skinned_window(const Ancestry& chain, int window_index) {
  // Unskinned nodes carry no positive index, so without this test a search for 0 could match one
  // of them.
  if (window_index < 1) return nullptr;
  for (const WindowFacts& node : chain)
    if (node.skinned_index == window_index) return &node;
  return nullptr;
}

bool container_of(const WindowFacts& node, int window_index) {
  // Both parts must hold: the node is registered with this very window, and it has a real position
  // in that window's list.
  return window_index > 0 && node.container.window_index == window_index && node.container.index > 0;
}

Box box_of(const Edges& e) { return {e.left, e.top, e.right - e.left, e.bottom - e.top}; }

// The draw of one fill colour over a rectangle.
FillStep whole(const Box& area, const ContainerFacts& c) {
  return {FillShape::whole, area, {}, {}, 0, c.colour, c.alpha};
}

class Planner {
 public:
  Planner(const Ancestry& chain, const Edges& rect, BackgroundTarget target)
      : chain_(chain), rect_(rect), new_dc_(target == BackgroundTarget::new_dc),
        w_(rect.right - rect.left), h_(rect.bottom - rect.top) {}

  BackgroundPlan run() {
    // The emptiness test must come before chain_.front(), and an empty or inverted rectangle has
    // nothing to fill.
    if (chain_.empty() || w_ <= 0 || h_ <= 0) return {};
    plan_.width = w_;
    plan_.height = h_;
    if (!new_dc_) {
      plan_.target_x = rect_.left;
      plan_.target_y = rect_.top;
    }
    const WindowFacts& self = chain_.front();
    const CanvasOwner owner = find_canvas_owner(chain_, true);
    // The order matters: a window result carries no panel, and the panel itself must be told apart
    // from a control on it before the nested case takes what is left.
    if (owner.window_found) return case_window(self, owner.window_index);
    if (owner.panel == self.id) return case_panel_itself(self);
    if (owner.panel) return case_on_panel(self, owner);
    return case_nested(self, owner);
  }

 private:
  // The whole area of the control in the target.
  Box area() const { return new_dc_ ? Box{0, 0, w_, h_} : Box{rect_.left, rect_.top, w_, h_}; }
  // The group box's shape: a rounded outline in a new DC, a plain rectangle in a caller's.
  Box group_shape() const {
    // For a rectangle (0, 0)-(200, 100) the new DC gets top 5 and height 94, and a caller's DC
    // gets top 4 and height 96.
    return new_dc_ ? Box{0, kGroupBoxOutlineTop, rect_.right, rect_.bottom - kGroupBoxOutlineShrink}
                   : Box{rect_.left, rect_.top + kGroupBoxRectTop, w_, h_ - kGroupBoxRectTop};
  }
  int group_corner() const { return new_dc_ ? kRoundCorner : 0; }

  bool copy_from_window(int window_index, const WindowFacts& self, bool empty_offset_for_window) {
    const WindowFacts* window = skinned_window(chain_, window_index);
    // Checked before the plan is touched, so a failed lookup leaves it without a source.
    if (!window) return false;
    plan_.source = CanvasSource::window_canvas;
    plan_.window_index = window_index;
    const bool itself = empty_offset_for_window && self.skinned_index > 0;
    // The control's offset in the window plus the rectangle's start. A control at screen x 130 in
    // a window at 100, with a rectangle starting at 5, reads from x 35.
    plan_.source_x = (itself ? 0 : self.screen.left - window->screen.left) + rect_.left;
    plan_.source_y = (itself ? 0 : self.screen.top - window->screen.top) + rect_.top;
    return true;
  }

  bool copy_from_panel(WindowId panel, const WindowFacts& self) {
    // The panel has to be in the chain, because its screen position is the origin of the canvas
    // being copied.
    const WindowFacts* p = find(chain_, panel);
    if (!p) return false;
    plan_.source = CanvasSource::panel_canvas;
    plan_.panel = panel;
    plan_.source_x = self.screen.left - p->screen.left + rect_.left;
    plan_.source_y = self.screen.top - p->screen.top + rect_.top;
    return true;
  }

  void own_fill_top_level(const ContainerFacts& c) {
    if (c.kind == ContainerKind::group_box) {
      plan_.fills.push_back({FillShape::outline, group_shape(), group_shape(), {}, group_corner(), c.colour, c.alpha});
    } else if (new_dc_ && c.tab_class) {
      const Box page = box_of(c.tab_page);
      plan_.fills.push_back({FillShape::page, page, page, {}, kRoundCorner, c.colour, c.alpha});
    } else {
      plan_.fills.push_back(whole(area(), c));
    }
  }

  void own_fill_nested(const WindowFacts& self, int window_index) {
    const ContainerFacts& c = self.container;
    if (c.kind != ContainerKind::group_box) {
      plan_.fills.push_back(whole(area(), c));
      return;
    }
    if (chain_.size() > 1) {
      const WindowFacts& parent = chain_[1];
      // The parent's colour is queued ahead of the group box's own fill and carries both the base
      // rectangle and the group shape. It is added only when the direct parent is a container of
      // the same window, is not a shaped panel and has a positive colour.
      if (container_of(parent, window_index) && !parent.shaped_panel && positive(parent.container.colour)) {
        const Box base{0, 0, rect_.right, rect_.bottom};
        plan_.fills.push_back({FillShape::parent_xor, new_dc_ ? base : area(), group_shape(), base, group_corner(),
                               parent.container.colour, parent.container.alpha});
      }
    }
    plan_.fills.push_back(
        {FillShape::outline, new_dc_ ? group_shape() : area(), group_shape(), {}, group_corner(), c.colour, c.alpha});
  }

  BackgroundPlan case_window(const WindowFacts& self, int window_index) {
    plan_.kind = BackgroundCase::window;
    if (!copy_from_window(window_index, self, true)) return {};
    // Any colour but 0 fills here, while on a panel it must be positive as a signed number:
    // 0xFFFFFFFF reads as -1, so it fills here and not there.
    if (container_of(self, window_index) && self.container.colour != 0) own_fill_top_level(self.container);
    plan_.found = true;
    return plan_;
  }

  BackgroundPlan case_panel_itself(const WindowFacts& self) {
    plan_.kind = BackgroundCase::panel_itself;
    // A shaped panel shows what is behind it, so an outer panel comes first and the window second.
    // The result of the window copy is not checked: without that window the plan still counts as
    // found, with no source.
    if (self.panel_ancestor) {
      if (!copy_from_panel(self.panel_ancestor, self)) return {};
    } else if (const int w = owner_index(chain_); w > 0) {
      copy_from_window(w, self, false);
    }
    plan_.found = true;
    return plan_;
  }

  BackgroundPlan case_on_panel(const WindowFacts& self, const CanvasOwner& owner) {
    plan_.kind = BackgroundCase::on_panel;
    if (!copy_from_panel(owner.panel, self)) return {};
    const int w = owner.window_index ? owner.window_index : owner_index(chain_);
    if (w > 0) {
      // The control's own positive colour wins. Otherwise the nearest painted container inside the
      // panel lends its colour, and if that one is not positive the search does not go further
      // out.
      if (container_of(self, w) && positive(self.container.colour)) {
        own_fill_top_level(self.container);
      } else if (const WindowFacts* n = nearest_painted_container(chain_, w, owner.panel);
                 n && positive(n->container.colour)) {
        plan_.fills.push_back(whole(area(), n->container));
      }
    }
    plan_.found = true;
    return plan_;
  }

  BackgroundPlan case_nested(const WindowFacts& self, const CanvasOwner& owner) {
    plan_.kind = BackgroundCase::nested;
    const int w = owner.window_index ? owner.window_index : owner_index(chain_);
    // Also ends the case where the chain holds no panel, window or container at all, since
    // owner_index then returns 0.
    if (w < 1 || !copy_from_window(w, self, false)) return {};
    const bool itself = container_of(self, w);
    if (!itself) {
      const WindowFacts* lender = nullptr;
      // The two targets choose differently: a new DC takes the nearest container that is painted,
      // a caller's DC takes exactly the container the owner search stopped at, painted or not.
      if (new_dc_) {
        lender = nearest_painted_container(chain_, w, 0);
      } else if (owner.container_index > 0) {
        for (std::size_t k = 1; k < chain_.size() && !lender; ++k)
          if (container_of(chain_[k], owner.window_index) && chain_[k].container.index == owner.container_index)
            lender = &chain_[k];
      }
      if (lender && lender->container.colour != 0) plan_.fills.push_back(whole(area(), lender->container));
    } else if (self.container.colour != 0) {
      own_fill_nested(self, w);
    }
    plan_.found = true;
    return plan_;
  }

  const Ancestry& chain_;
  Edges rect_;
  bool new_dc_;
  int w_, h_;
  BackgroundPlan plan_;
};

}  // namespace

int owner_index(const Ancestry& chain) {
  for (const WindowFacts& node : chain)
    if (node.skinned_index > 0) return node.skinned_index;
  return 0;
}

CanvasOwner find_canvas_owner(const Ancestry& chain, bool with_panels) {
  CanvasOwner out;
  // The control itself counts as a panel or a skinned window, never as its own container.
  for (std::size_t k = 0; k < chain.size(); ++k) {
    const WindowFacts& a = chain[k];
    if (with_panels && a.shaped_panel) {
      out.panel = a.id;
      return out;
    }
    if (a.skinned_index > 0) {
      out.window_found = true;
      out.window_index = a.skinned_index;
      return out;
    }
    if (k > 0 && a.container.window_index > 0 && a.container.index > 0) {
      // A container that itself lies on a panel hands over to that panel, whose canvas then serves
      // as the source instead of the window's.
      if (with_panels && a.panel_ancestor) {
        out.panel = a.panel_ancestor;
      } else {
        out.window_index = a.container.window_index;
        out.container_index = a.container.index;
      }
      return out;
    }
  }
  return out;
}

const WindowFacts* nearest_painted_container(const Ancestry& chain, int window_index, WindowId stop) {
  // Starts at the parent, so a control never lends a colour to itself.
  for (std::size_t k = 1; k < chain.size(); ++k) {
    const WindowFacts& a = chain[k];
    // Tested before the node is considered, so the stopping panel's own colour is not returned
    // either. A stop of 0 searches the whole chain.
    if (stop && a.id == stop) return nullptr;
    if (container_of(a, window_index) && a.container.skin_painted) return &a;
  }
  return nullptr;
}

BackgroundPlan plan_background(const Ancestry& chain, const Edges& rect, BackgroundTarget target) {
  return Planner(chain, rect, target).run();
}

Edges inside_border(const BorderFacts& f) {
  // The client size leaves out scroll bars, so they are added back before the rest is split evenly
  // between both borders. A window 200 wide with a client of 179 and a bar of 17 has an inner
  // width of 196, from 2 to 198.
  const int inner_width = f.client_width + (f.vscroll ? f.vscroll_width : 0);
  const int inner_height = f.client_height + (f.hscroll ? f.hscroll_height : 0);
  const int left = floor_half(f.window_width - inner_width);
  const int top = floor_half(f.window_height - inner_height);
  return {left, top, left + inner_width, top + inner_height};
}

Edges inner_in_window(const Edges& control_screen, const Edges& owner_screen, const Edges& inside) {
  // Only the left and top of the inner rectangle are used, as border thickness on both sides. A
  // control from 110 to 310 in an owner at 100, with a border of 2, gives 12 to 208.
  return {control_screen.left - owner_screen.left + inside.left, control_screen.top - owner_screen.top + inside.top,
          control_screen.right - owner_screen.left - inside.left,
          control_screen.bottom - owner_screen.top - inside.top};
}

Edges tab_page(int client_width, int client_height, int rows, int item_width, int item_height, unsigned style) {
  const bool vertical = (style & kTabsVertical) != 0;
  const bool far_side = (style & kTabsRightOrBottom) != 0;
  // The combined case must be tested first, as either bit alone means another side. The tab rows
  // plus one pixel are cut off: two rows of 20 in a 300 by 200 client leave 41 to 200 with tabs on
  // top, and 0 to 159 with tabs at the bottom.
  if (vertical && far_side) return {0, 0, client_width - rows * item_width - 1, client_height};
  if (far_side) return {0, 0, client_width, client_height - rows * item_height - 1};
  if (vertical) return {rows * item_width + 1, 0, client_width, client_height};
  return {0, rows * item_height + 1, client_width, client_height};
}

}  // namespace bn::skin_controls
