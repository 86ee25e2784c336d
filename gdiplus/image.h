// Images and bitmaps over GDI+, and the movable-memory stream they are read from.
#pragma once

// objidl.h and gdiplus.h want windows.h before them.
// clang-format off
#include <windows.h>
#include <objidl.h>
// clang-format on

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "gdiplus/object.h"

namespace bn::gdiplus {

class GdipGraphics;

// Bytes in a movable global memory block with a COM stream over it. A block made here
// is never owned by its stream and `release` frees both; the block of an attached
// stream stays with that stream (or whoever made it), so it is never freed twice.
class HGlobalStream {
 public:
  HGlobalStream() = default;
  HGlobalStream(const HGlobalStream&) = delete;
  HGlobalStream& operator=(const HGlobalStream&) = delete;
  ~HGlobalStream() { release(); }

  // Copies the first `size` bytes (all of them when left out, never more than there
  // are) into a new block and returns the stream; null, and the object empty, when
  // the block or the stream cannot be made.
  IStream* create_from_bytes(const Bytes& bytes, std::optional<std::size_t> size = std::nullopt);
  void release();
  std::size_t get_size() const;
  IStream* get_stream() const { return stream_; }
  HGLOBAL get_hglobal() const { return block_; }
  // Takes over the caller's reference to a stream over global memory.
  bool attach_stream(IStream* stream);
  Bytes get_bytes() const;

 private:
  HGLOBAL block_ = nullptr;
  IStream* stream_ = nullptr;
  bool owns_block_ = false;
};

struct CodecInfoRecord {
  std::string clsid, format_id, codec_name, dll_name, format_description, filename_extension, mime_type;
  std::uint32_t flags = 0, version = 0, signature_count = 0, signature_size = 0;
  Bytes signature_pattern, signature_mask;
};

struct EncoderParamRecord {
  std::string guid;  // parameter category, as GUID text
  std::uint32_t number_of_values = 0;
  std::uint32_t type = 0;  // 1 byte .. 8 rational range
  Bytes value;
};

// The entries GDI+ receives are exactly `records`, so the count can never exceed them.
struct EncoderParamList {
  std::vector<EncoderParamRecord> records;
  std::size_t count() const { return records.size(); }
};

struct PropertyItemRecord {
  std::uint32_t id = 0, length = 0, type = 0;
  Bytes value;
};

struct PaletteRecord {
  std::uint32_t flags = 0, count = 0;
  std::vector<Argb> entries;
};

struct BitmapData {
  std::uint32_t width = 0, height = 0;
  std::int32_t stride = 0;
  std::int32_t pixel_format = 0;
  void* scan0 = nullptr;
  std::uintptr_t reserved = 0;
};

// Byte size of an encoder parameter's values (0 for an unknown type).
std::size_t encoder_value_size(std::uint32_t type, std::uint32_t number_of_values);

// Enumerates the image encoders into `codecs`; returns their number (0, `codecs`
// untouched, when the size query fails).
int get_image_encoders(std::vector<CodecInfoRecord>& codecs);
// CLSID text of the first encoder whose format text equals `format` exactly, or "".
std::string find_encoder_clsid(const std::string& format);

class GdipImage : public GdipObject {
 public:
  GdipImage() = default;
  ~GdipImage() override;

  virtual bool dispose();
  virtual bool load_from_file(const std::string& file, bool icm = false);
  virtual bool load_from_file_w(const Bytes& file, bool icm = false);
  // Decodes a whole encoded picture kept in the object's stream until disposal.
  virtual bool load_from_bytes(const Bytes& bytes, bool icm = false);
  bool clone_into(GdipImage& target) const;
  // An empty format means the default: the image's own format (BMP for the _w twin).
  bool save_to_file(const std::string& file, const std::string& format = {},
                    const EncoderParamList* params = nullptr) const;
  bool save_to_file_w(const Bytes& file, const std::string& format = {},
                      const EncoderParamList* params = nullptr) const;
  // The encoded picture; nothing at all when the save fails (the status says why). A
  // failed save can leave a partial picture in its stream, and bytes handed on from it
  // would look like a picture to every caller that only tests for emptiness, so they are
  // never returned.
  Bytes save_to_bytes(const std::string& format = {}, const EncoderParamList* params = nullptr) const;
  bool save_add(const EncoderParamList& params);
  bool save_add_image(const GdipImage& image, const EncoderParamList& params);
  bool get_encoder_parameter_list(const std::string& format, EncoderParamList& list) const;
  std::string get_raw_format() const;
  RectF get_bounds(int& unit) const;
  SizeF get_dimension() const;
  int get_type() const;
  int get_width() const;
  int get_height() const;
  float get_horizontal_resolution() const;
  float get_vertical_resolution() const;
  std::uint32_t get_flags() const;
  int get_pixel_format() const;
  bool get_thumbnail(int width, int height, GdipImage& target) const;
  int get_frame_count(const std::string& dimension) const;
  bool get_frame_dimensions(std::vector<std::string>& dimensions) const;
  bool select_active_frame(const std::string& dimension, int index);
  // Frame delays in hundredths of a second from property 0x5100; false, `delays`
  // untouched, when the image has none.
  bool get_frame_delays(std::vector<std::int32_t>& delays) const;
  bool get_property_item(std::uint32_t id, PropertyItemRecord& item) const;
  bool set_property_item(const PropertyItemRecord& item);
  bool remove_property_item(std::uint32_t id);
  int get_property_ids(std::vector<std::uint32_t>& ids) const;
  bool rotate_flip(int type);
  bool get_palette(PaletteRecord& palette) const;
  bool set_palette(const PaletteRecord& palette);

  // The stream the image was loaded from (empty unless loaded from bytes).
  const HGlobalStream& stream() const { return stream_; }

 protected:
  void release_held() override { dispose(); }
  bool save_with(const std::string& format, const EncoderParamList* params,
                 const std::function<int(const CLSID*, const void*)>& save) const;

  HGlobalStream stream_;
};

class GdipBitmap : public GdipImage {
 public:
  GdipBitmap() = default;
  ~GdipBitmap() override;

  bool dispose() override;
  bool create_from_file(const std::string& file, bool icm = false);
  bool create_from_file_w(const Bytes& file, bool icm = false);
  bool create_from_bytes(const Bytes& bytes, bool icm = false);
  bool load_from_file(const std::string& file, bool icm = false) override { return create_from_file(file, icm); }
  bool load_from_file_w(const Bytes& file, bool icm = false) override { return create_from_file_w(file, icm); }
  bool load_from_bytes(const Bytes& bytes, bool icm = false) override { return create_from_bytes(bytes, icm); }

  bool create_from_scan0(int width, int height, int stride, int pixel_format, void* scan0 = nullptr);
  bool create_blank(int width, int height, int pixel_format = kPixelFormat32bppArgb);
  bool create_from_graphics(int width, int height, const GdipGraphics& graphics);
  bool create_from_gdi_dib(const BITMAPINFO* info, void* bits);
  bool create_from_hbitmap(HBITMAP bitmap, HPALETTE palette = nullptr);
  bool create_from_hicon(HICON icon);
  bool create_from_resource(HINSTANCE instance, const wchar_t* name);
  // A new GDI bitmap or icon owned by the caller; 0 on failure.
  HBITMAP get_hbitmap(Argb background = 0) const;
  HICON get_hicon() const;
  bool clone_area(const RectF& area, int pixel_format, GdipBitmap& target) const;
  bool clone_area_i(const Rect& area, int pixel_format, GdipBitmap& target) const;
  bool lock_bits(const Rect& area, int mode, int pixel_format, BitmapData& data);
  bool unlock_bits(BitmapData& data);
  Argb get_pixel(int x, int y) const;
  bool set_pixel(int x, int y, Argb colour);
  bool set_resolution(float dpi_x, float dpi_y);
  bool rotate_into(float angle, GdipBitmap& target, std::optional<Argb> background = std::nullopt,
                   std::optional<int> interpolation = std::nullopt, std::optional<SizeF> size = std::nullopt) const;
  static void get_rotated_size(float width, float height, int angle, float& out_width, float& out_height);

  const HGlobalStream& bitmap_stream() const { return bitmap_stream_; }

 protected:
  void after_native_ptr_set(void* native) override { bitmap_ = native; }

 private:
  void* bitmap_ = nullptr;
  HGlobalStream bitmap_stream_;
};

}  // namespace bn::gdiplus
