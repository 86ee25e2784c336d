#include "gdiplus/object.h"

#include <atomic>
#include <iterator>
#include <mutex>

#include "gdiplus/detail.h"
#include "platform/text/trace.h"

namespace bn::gdiplus {

namespace {

thread_local int last_status = 0;

std::mutex startup_mutex;
std::uintptr_t token = 0;
bool shutdown_pending = false;
std::atomic<long> live_objects{0};

void shutdown_now() {
  Gdiplus::GdiplusShutdown(token);
  token = 0;
  shutdown_pending = false;
}

void object_released() {
  if (live_objects.fetch_sub(1) != 1) return;
  std::lock_guard<std::mutex> lock(startup_mutex);
  if (shutdown_pending && live_objects.load() == 0) shutdown_now();
}

}  // namespace

namespace detail {

bool record(int status) {
  last_status = status;
  if (status == kStatusOk) return true;
  if (bn::text::trace_on("gdiplus")) {
    static constexpr const char* kNames[] = {"Ok",
                                             "GenericError",
                                             "InvalidParameter",
                                             "OutOfMemory",
                                             "ObjectBusy",
                                             "InsufficientBuffer",
                                             "NotImplemented",
                                             "Win32Error",
                                             "WrongState",
                                             "Aborted",
                                             "FileNotFound",
                                             "ValueOverflow",
                                             "AccessDenied",
                                             "UnknownImageFormat",
                                             "FontFamilyNotFound",
                                             "FontStyleNotFound",
                                             "NotTrueTypeFont",
                                             "UnsupportedGdiplusVersion",
                                             "GdiplusNotInitialized",
                                             "PropertyNotFound",
                                             "PropertyNotSupported",
                                             "ProfileNotFound"};
    const bool known = status > 0 && status < static_cast<int>(std::size(kNames));
    bn::text::trace("gdiplus", "status " + std::to_string(status) + " (" + (known ? kNames[status] : "unknown") + ")");
  }
  return false;
}

bool refuse_short_pair(std::size_t count, std::size_t paired) {
  if (paired >= count) return false;
  record(InvalidParameter);
  return true;
}

std::wstring wide_from_bytes(const Bytes& bytes) {
  std::wstring w;
  for (std::size_t i = 0; i + 1 < bytes.size(); i += 2) {
    const wchar_t unit = static_cast<wchar_t>(bytes[i] | (bytes[i + 1] << 8));
    if (unit == 0) break;
    w.push_back(unit);
  }
  return w;
}

std::wstring wide_of(const std::string& text) {
  const Bytes b = ansi_to_wide(text);
  return wide_from_bytes(b);
}

INT wide_length(const std::wstring& w) { return static_cast<INT>(w.size()); }

void release_and_empty(GdipObject& o) {
  if (!o.get_handle()) return;
  o.release_keeping_status();
  o.set_handle(nullptr);  // a class that releases nothing is only emptied
}

}  // namespace detail

int gdip_last_status() { return last_status; }

std::uintptr_t gdiplus_startup(unsigned version) {
  std::lock_guard<std::mutex> lock(startup_mutex);
  if (token != 0) {
    // GDI+ is wanted again: a shutdown still waiting for the last wrapper is off.
    shutdown_pending = false;
    return token;
  }
  Gdiplus::GdiplusStartupInput input;
  input.GdiplusVersion = version == 0 ? 1 : version;
  input.DebugEventCallback = nullptr;
  input.SuppressBackgroundThread = FALSE;
  input.SuppressExternalCodecs = FALSE;
  ULONG_PTR t = 0;
  Gdiplus::GdiplusStartup(&t, &input, nullptr);
  token = t;
  shutdown_pending = false;
  return token;
}

void gdiplus_shutdown() {
  std::lock_guard<std::mutex> lock(startup_mutex);
  if (token == 0) return;
  if (live_objects.load() == 0)
    shutdown_now();
  else
    shutdown_pending = true;
}

std::uintptr_t gdiplus_token() {
  std::lock_guard<std::mutex> lock(startup_mutex);
  return token;
}

long gdip_live_objects() { return live_objects.load(); }

Bytes ansi_to_wide(const std::string& text) {
  const int n = MultiByteToWideChar(CP_ACP, 0, text.c_str(), -1, nullptr, 0);
  Bytes out(static_cast<std::size_t>(n > 0 ? n : 1) * 2, 0);
  if (n > 1) {
    std::wstring w(static_cast<std::size_t>(n), L'\0');
    MultiByteToWideChar(CP_ACP, 0, text.data(), static_cast<int>(text.size()), w.data(), n);
    for (int i = 0; i < n - 1; ++i) {
      out[2 * i] = static_cast<std::uint8_t>(w[i] & 0xFF);
      out[2 * i + 1] = static_cast<std::uint8_t>((w[i] >> 8) & 0xFF);
    }
  }
  return out;
}

std::string wide_to_ansi(const wchar_t* text) {
  if (!text) return {};
  const int n = WideCharToMultiByte(CP_ACP, 0, text, -1, nullptr, 0, nullptr, nullptr);
  if (n <= 1) return {};
  std::string out(static_cast<std::size_t>(n), '\0');
  WideCharToMultiByte(CP_ACP, 0, text, -1, out.data(), n, nullptr, nullptr);
  out.resize(static_cast<std::size_t>(n - 1));
  return out;
}

std::string guid_to_text(const GUID& guid) {
  wchar_t buf[39] = {};
  StringFromGUID2(guid, buf, 39);
  return wide_to_ansi(buf);
}

GUID text_to_guid(const std::string& text) {
  GUID g{};
  const std::wstring w = detail::wide_of(text);
  if (FAILED(CLSIDFromString(w.c_str(), &g))) g = GUID{};
  return g;
}

GdipObject::~GdipObject() {
  // A collection is not released with its wrapper; the wrapper no longer holds it
  // once it is gone.
  if (handle_) object_released();
}

void GdipObject::release_keeping_status() {
  const int status = last_status;
  release_held();
  last_status = status;
}

void GdipObject::set_handle(void* native) {
  // The object it held goes first; handing over a new one is no GDI+ call of its own.
  if (handle_ && native && handle_ != native) release_keeping_status();
  const bool had = handle_ != nullptr;
  handle_ = native;
  set_native_ptr(native);
  if (!had && native) live_objects.fetch_add(1);
  if (had && !native) object_released();
}

void GdipObject::set_native_ptr(void* native) {
  native_ = native;
  after_native_ptr_set(native);
}

void* GdipObject::gdip_alloc(std::size_t size) { return Gdiplus::DllExports::GdipAlloc(size); }
void GdipObject::gdip_free(void* ptr) { Gdiplus::DllExports::GdipFree(ptr); }
}  // namespace bn::gdiplus
