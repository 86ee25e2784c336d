// Root of the GDI+ object layer: the wrapper base class, the shared status, GDI+
// start-up and shutdown, geometry records and the text and GUID conversions.
#pragma once

#include <windows.h>

#include <cstdint>
#include <string>
#include <vector>

#include "gdiplus/constants.h"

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

// The status of the last GDI+ call made by a wrapper operation on the calling thread
// (every thread has its own, so a worker's call never changes what another thread reads).
// Every status that is not Ok is also traced on the "gdiplus" channel (BN_DEBUG=gdiplus).
int gdip_last_status();

// GDI+ start-up has one owner: the program entry (shell/program_entry.cpp), and later
// the skin engine's start-up that it calls. It starts GDI+ before the first window or
// form is made and shuts it down after the message loop has ended. No library, window
// or form starts or shuts GDI+ down on its own; test programs start it themselves.
//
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

class GdipObject;
namespace detail {
// Releases what the wrapper holds (as its dispose would) and leaves it empty; the last
// status is kept. The layer's failed creates use it.
void release_and_empty(GdipObject& object);
}  // namespace detail

// Base of every wrapper: owns at most one native GDI+ object, never copied; the
// handle and the class family's typed pointers always hold the same object.
class GdipObject {
 public:
  GdipObject(const GdipObject&) = delete;
  GdipObject& operator=(const GdipObject&) = delete;
  virtual ~GdipObject();

  void* get_handle() const { return handle_; }
  // Hands a native object to this wrapper, which owns it from then on: stores the
  // pointer as the handle and the typed pointers. Another object the wrapper still held
  // is released first (so a create, clone or load into an occupied wrapper never leaks);
  // a null pointer only empties the wrapper (dispose gives it after its delete). The
  // last status is kept either way.
  void set_handle(void* native);

  static void* gdip_alloc(std::size_t size);
  static void gdip_free(void* ptr);

 protected:
  GdipObject() = default;
  virtual void set_native_ptr(void* native);
  virtual void after_native_ptr_set(void*) {}
  void* native_ptr() const { return native_; }
  // Releases what the object holds (the class's own dispose) before set_handle hands it
  // a new object; classes whose objects are never owned release nothing.
  virtual void release_held() = 0;

 private:
  friend void detail::release_and_empty(GdipObject&);
  void release_keeping_status();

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
