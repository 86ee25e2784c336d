// Root of the GDI+ object layer: the wrapper base class, the shared status, GDI+
// start-up and shutdown, geometry records and the text and GUID conversions.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include <windows.h>

namespace bn::gdiplus {

using Argb = std::uint32_t;
using Bytes = std::vector<std::uint8_t>;

struct PointF {
  float x = 0, y = 0;
  bool operator==(const PointF&) const = default;
};
struct Point {
  std::int32_t x = 0, y = 0;
  bool operator==(const Point&) const = default;
};
struct RectF {
  float x = 0, y = 0, width = 0, height = 0;
  bool operator==(const RectF&) const = default;
};
struct Rect {
  std::int32_t x = 0, y = 0, width = 0, height = 0;
  bool operator==(const Rect&) const = default;
};
struct SizeF {
  float width = 0, height = 0;
  bool operator==(const SizeF&) const = default;
};

// GDI+ status values the layer itself produces or callers commonly test.
enum : int {
  kStatusOk = 0,
  kStatusGenericError = 1,
  kStatusInvalidParameter = 2,
  kStatusOutOfMemory = 3,
  kStatusNotImplemented = 6,
  kStatusFontFamilyNotFound = 14,
  kStatusPropertyNotFound = 19,
};

inline constexpr const char* kFormatPng = "{B96B3CAF-0728-11D3-9D7B-0000F81EF32E}";
inline constexpr const char* kFormatBmp = "{B96B3CAB-0728-11D3-9D7B-0000F81EF32E}";
inline constexpr const char* kFormatJpeg = "{B96B3CAE-0728-11D3-9D7B-0000F81EF32E}";
inline constexpr const char* kFormatGif = "{B96B3CB0-0728-11D3-9D7B-0000F81EF32E}";
inline constexpr const char* kFormatMemoryBmp = "{B96B3CAA-0728-11D3-9D7B-0000F81EF32E}";
inline constexpr const char* kFrameDimensionTime = "{6AEDBD6D-3FB5-418A-83A6-7F45229DC872}";
inline constexpr int kPixelFormat32bppArgb = 0x26200A;
inline constexpr int kPixelFormat32bppRgb = 0x22009;

// The status of the last GDI+ call made by a wrapper operation on the calling thread
// (every thread has its own, so a worker's call never changes what another thread reads).
int gdip_last_status();

// Starts GDI+ (version 1 when 0 is given) and returns the token, 0 on failure. A second
// call while GDI+ runs returns the token it already has and calls off a shutdown that
// is still waiting for the last wrapper.
std::uintptr_t gdiplus_startup(unsigned version = 0);
// Shuts GDI+ down once. While wrapper objects still hold native objects (program-wide
// ones destroyed after the message loop) the shutdown waits for the last of them.
void gdiplus_shutdown();
std::uintptr_t gdiplus_token();
// Number of native GDI+ objects currently held by wrapper objects.
long gdip_live_objects();

// GBK (ANSI code page) text to UTF-16LE bytes ending in one zero unit, and back.
Bytes ansi_to_wide(const std::string& text);
std::string wide_to_ansi(const wchar_t* text);
// GUID in registry form, "{XXXXXXXX-XXXX-XXXX-XXXX-XXXXXXXXXXXX}", upper case.
std::string guid_to_text(const GUID& guid);
// A text that is not a GUID gives the all-zero GUID.
GUID text_to_guid(const std::string& text);

// Base of every wrapper: owns at most one native GDI+ object, never copied; the
// handle and the class family's typed pointers always hold the same object.
class GdipObject {
 public:
  GdipObject(const GdipObject&) = delete;
  GdipObject& operator=(const GdipObject&) = delete;
  virtual ~GdipObject();

  void* get_handle() const { return handle_; }
  // Stores the pointer as the handle and the typed pointers; no GDI+ call, no status.
  void set_handle(void* native);

  // Hands a freshly made native object to this wrapper, which owns it from then on;
  // an object it still held is released first. The last status is kept.
  void adopt(void* native);

  static void* gdip_alloc(std::size_t size);
  static void gdip_free(void* ptr);

 protected:
  GdipObject() = default;
  virtual void set_native_ptr(void* native);
  virtual void after_native_ptr_set(void*) {}
  void* native_ptr() const { return native_; }
  // Releases what the object holds (the class's own dispose) before a new object is
  // handed to it; classes whose objects are never owned release nothing.
  virtual void release_held() = 0;

 private:
  void* handle_ = nullptr;
  void* native_ = nullptr;
};

// An optional wrapper-object argument: left out it passes no object (a null pointer).
template <class T>
class Opt {
 public:
  Opt() = default;
  Opt(const T& object) : object_(&object) {}
  void* handle() const { return object_ ? object_->get_handle() : nullptr; }

 private:
  const GdipObject* object_ = nullptr;
};

}  // namespace bn::gdiplus

// The transform operations of the brushes that have a transform and of the pen: the
// object's own transform, with an order left out prepending and the two "about a
// point" forms (translate to the centre, scale or rotate, translate back).
#define BN_GDIP_TRANSFORM_DECLS                                                           \
  bool get_transform(const GdipMatrix& matrix) const;                                   \
  bool set_transform(const GdipMatrix& matrix);                                         \
  bool reset_transform();                                                               \
  bool multiply_transform(const GdipMatrix& matrix, int order = 0);                     \
  bool translate_transform(float dx, float dy, int order = 0);                          \
  bool scale_transform(float sx, float sy, int order = 0);                              \
  bool scale_transform_about(float sx, float sy, const PointF& centre, int order = 0);  \
  bool rotate_transform(float angle, int order = 0);                                    \
  bool rotate_transform_about(float angle, const PointF& centre, int order = 0);
