// Shared forwarding helpers of the GDI+ object layer (used only by its own sources):
// one way to call a flat function and record its status, to read a value, and to
// marshal record arrays through contiguous temporaries.
#pragma once

// objidl.h and gdiplus.h want windows.h before them.
// clang-format off
#include <windows.h>
#include <objidl.h>
#include <gdiplus.h>
// clang-format on

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "gdiplus/object.h"

namespace bn::gdiplus::detail {

using namespace Gdiplus;
using namespace Gdiplus::DllExports;

// Stores the status as the calling thread's last status and says whether it is Ok.
bool record(int status);
// Records a status the layer decides itself and reports the failure.
inline bool fail(int status) {
  record(status);
  return false;
}

template <class F, class... A>
bool call(F f, A... a) {
  return record(f(a...));
}

// Calls a getter whose last argument receives the value; the zero value on failure.
template <class R, class F, class... A>
R get(F f, A... a) {
  R v{};
  if (!record(f(a..., &v))) return R{};
  return v;
}

// Calls a getter whose output has its own GDI+ type, converting the result.
template <class R, class G, class F, class... A>
R get_as(F f, A... a) {
  G v{};
  if (!record(f(a..., &v))) return R{};
  return static_cast<R>(v);
}

template <class T>
T* ptr(const GdipObject& o) {
  return static_cast<T*>(o.get_handle());
}
template <class T, class U>
T* ptr(const Opt<U>& o) {
  return static_cast<T*>(o.handle());
}

// Typed native pointers and enum casts that several classes' forwarding calls share.
inline GpImage* img(const GdipObject& o) { return ptr<GpImage>(o); }
inline GpPen* pn(const GdipObject& o) { return ptr<GpPen>(o); }
inline GpMatrix* mx(const GdipObject& o) { return ptr<GpMatrix>(o); }
inline MatrixOrder ord(int order) { return static_cast<MatrixOrder>(order); }
inline CombineMode cm(int mode) { return static_cast<CombineMode>(mode); }

inline Gdiplus::PointF gp(const bn::gdiplus::PointF& p) { return Gdiplus::PointF(p.x, p.y); }
inline Gdiplus::Point gp(const bn::gdiplus::Point& p) { return Gdiplus::Point(p.x, p.y); }
inline Gdiplus::RectF gp(const bn::gdiplus::RectF& r) { return Gdiplus::RectF(r.x, r.y, r.width, r.height); }
inline Gdiplus::Rect gp(const bn::gdiplus::Rect& r) { return Gdiplus::Rect(r.x, r.y, r.width, r.height); }
inline bn::gdiplus::PointF ours(const Gdiplus::PointF& p) { return {p.X, p.Y}; }
inline bn::gdiplus::Point ours(const Gdiplus::Point& p) { return {p.X, p.Y}; }
inline bn::gdiplus::RectF ours(const Gdiplus::RectF& r) { return {r.X, r.Y, r.Width, r.Height}; }
inline bn::gdiplus::Rect ours(const Gdiplus::Rect& r) { return {r.X, r.Y, r.Width, r.Height}; }

template <class T>
using gp_t = decltype(gp(std::declval<T>()));

// A record array as GDI+ wants it: contiguous, with its count; a null pointer for an
// empty array. Constructed from a caller's array passed by reference, the caller's
// records receive what GDI+ left in the buffer when the marshal ends.
template <class T>
class Records {
 public:
  explicit Records(const std::vector<T>& in) {
    buf_.reserve(in.size());
    for (const T& r : in) buf_.push_back(gp(r));
  }
  explicit Records(std::vector<T>& inout) : Records(static_cast<const std::vector<T>&>(inout)) { back_ = &inout; }
  Records(const Records&) = delete;
  Records& operator=(const Records&) = delete;
  ~Records() {
    if (back_)
      for (std::size_t i = 0; i < buf_.size(); ++i) (*back_)[i] = ours(buf_[i]);
  }
  gp_t<T>* data() { return buf_.empty() ? nullptr : buf_.data(); }
  INT count() const { return static_cast<INT>(buf_.size()); }

 private:
  std::vector<gp_t<T>> buf_;
  std::vector<T>* back_ = nullptr;
};

// Number arrays keep their own element type; a null pointer when empty.
template <class T>
const T* data_or_null(const std::vector<T>& v) {
  return v.empty() ? nullptr : v.data();
}
template <class T>
T* data_or_null(std::vector<T>& v) {
  return v.empty() ? nullptr : v.data();
}
// Colours reach GDI+ as its ARGB type (the same 32 bits).
inline const ARGB* data_or_null(const std::vector<std::uint32_t>& v) {
  return v.empty() ? nullptr : reinterpret_cast<const ARGB*>(v.data());
}
inline ARGB* data_or_null(std::vector<std::uint32_t>& v) {
  return v.empty() ? nullptr : reinterpret_cast<ARGB*>(v.data());
}
template <class T>
INT count_of(const std::vector<T>& v) {
  return static_cast<INT>(v.size());
}

// A paired array (positions for colours, and the like) must be at least as long as
// the array whose count GDI+ receives; otherwise GDI+ would read past it.
bool refuse_short_pair(std::size_t count, std::size_t paired);

// Zero-terminated UTF-16 from bytes that should hold it; never reads past the bytes.
std::wstring wide_from_bytes(const Bytes& bytes);
// GBK text converted for a call.
std::wstring wide_of(const std::string& text);
INT wide_length(const std::wstring& w);

// The "about a point" scheme: translate, scale or rotate, translate back (mirrored
// for append); each step records its status, the result is the last step's.
template <class Translate, class Apply>
bool about(const bn::gdiplus::PointF& c, int order, Translate translate, Apply apply) {
  if (order == kMatrixOrderPrepend) {
    translate(c.x, c.y, 0);
    apply(0);
    return translate(-c.x, -c.y, 0);
  }
  translate(-c.x, -c.y, order);
  apply(order);
  return translate(c.x, c.y, order);
}

}  // namespace bn::gdiplus::detail

namespace bn::gdiplus::detail {

// A create: GDI+ writes the new object into a pointer (null on failure), the status is
// recorded and the object is handed to the wrapper, which releases what it held; a
// failed create leaves the wrapper empty.
template <class P, class F, class... A>
bool create(GdipObject& target, F f, A... a) {
  P* p = nullptr;
  const bool ok = record(f(a..., &p));
  if (ok && p)
    target.set_handle(p);
  else
    release_and_empty(target);
  return ok;
}

}  // namespace bn::gdiplus::detail

namespace bn::gdiplus::detail {

// Getters of two paired arrays (blend factors and positions, colours and positions):
// the count first; on its failure 0 and the arrays untouched.
template <class A, class B, class P, class CountF, class GetF>
int get_pair(P* p, CountF count_f, GetF get_f, std::vector<A>& a, std::vector<B>& b) {
  INT n = 0;
  if (!record(count_f(p, &n))) return 0;
  a.assign(static_cast<std::size_t>(std::max(n, 0)), A{});
  b.assign(static_cast<std::size_t>(std::max(n, 0)), B{});
  record(get_f(p, data_or_null(a), data_or_null(b), n));
  return n;
}

// Setters of two paired arrays: the count is that of the first.
template <class A, class B, class P, class SetF>
bool set_pair(P* p, SetF set_f, const std::vector<A>& a, const std::vector<B>& b) {
  if (refuse_short_pair(a.size(), b.size())) return false;
  return call(set_f, p, data_or_null(a), data_or_null(b), count_of(a));
}

}  // namespace bn::gdiplus::detail

// The transform family shared by the brushes with a transform and the pen.
#define BN_GDIP_TRANSFORM_OPS(Class, self, Get, Set, Reset, Multiply, Translate, Scale, Rotate)               \
  bool Class::get_transform(const GdipMatrix& m) const { return call(Get, self, ptr<GpMatrix>(m)); }          \
  bool Class::set_transform(const GdipMatrix& m) { return call(Set, self, ptr<GpMatrix>(m)); }                \
  bool Class::reset_transform() { return call(Reset, self); }                                                 \
  bool Class::multiply_transform(const GdipMatrix& m, int o) {                                                \
    return call(Multiply, self, ptr<GpMatrix>(m), static_cast<MatrixOrder>(o));                               \
  }                                                                                                           \
  bool Class::translate_transform(float dx, float dy, int o) {                                                \
    return call(Translate, self, dx, dy, static_cast<MatrixOrder>(o));                                        \
  }                                                                                                           \
  bool Class::scale_transform(float sx, float sy, int o) {                                                    \
    return call(Scale, self, sx, sy, static_cast<MatrixOrder>(o));                                            \
  }                                                                                                           \
  bool Class::rotate_transform(float a, int o) { return call(Rotate, self, a, static_cast<MatrixOrder>(o)); } \
  bool Class::scale_transform_about(float sx, float sy, const PointF& c, int o) {                             \
    return about(                                                                                             \
        c, o, [&](float x, float y, int k) { return translate_transform(x, y, k); },                          \
        [&](int k) { return scale_transform(sx, sy, k); });                                                   \
  }                                                                                                           \
  bool Class::rotate_transform_about(float a, const PointF& c, int o) {                                       \
    return about(                                                                                             \
        c, o, [&](float x, float y, int k) { return translate_transform(x, y, k); },                          \
        [&](int k) { return rotate_transform(a, k); });                                                       \
  }

namespace bn::gdiplus::detail {

// The dispose of every family: nothing held, no call and no status; otherwise the
// family's delete, its status, and the object emptied even when the delete failed.
template <class T, class F>
bool dispose_native(GdipObject& o, F del) {
  if (!o.get_handle()) return false;
  const bool ok = record(del(static_cast<T*>(o.get_handle())));
  o.set_handle(nullptr);
  return ok;
}

}  // namespace bn::gdiplus::detail
