/*
 * Loads, saves, inspects and changes GDI+ images and bitmaps, with a memory stream to carry image
 * bytes in and out. Loading from bytes copies them into a stream that the object keeps, because
 * GDI+ may go on reading from it for as long as the image lives; disposing therefore drops the
 * native image first and the stream after it. Saving turns a format GUID into an encoder and a
 * parameter list into a native block before the GDI+ call. Variable-sized results are fetched in
 * two steps, a size or count and then the data, and copied into records that own their contents.
 * Native calls mostly go through shared helpers that record the status.
 */
#include "gdiplus/image.h"

#include <cmath>
#include <cstring>

#include "gdiplus/detail.h"
#include "gdiplus/graphics.h"

namespace bn::gdiplus {

using namespace detail;

// ---- HGlobalStream -------------------------------------------------------------

IStream* HGlobalStream::create_from_bytes(const Bytes& bytes, std::optional<std::size_t> size) {
  // Drops the earlier stream and block first, so pointers handed out before are dead even if this
  // call then fails. The returned stream belongs to this object: use it, but do not release it.
  release();
  // A requested size beyond the data is cut down, so the copy below stays inside `bytes`: size 10
  // with 4 bytes given copies 4.
  const std::size_t n = std::min(size.value_or(bytes.size()), bytes.size());
  HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE | GMEM_ZEROINIT, n);
  if (!block) return nullptr;
  // A movable block of zero bytes cannot be locked, so an empty stream skips the copy instead of
  // failing. save_to_bytes() starts from such a stream.
  if (n > 0) {
    void* at = GlobalLock(block);
    if (!at) {
      GlobalFree(block);
      return nullptr;
    }
    std::memcpy(at, bytes.data(), n);
    GlobalUnlock(block);
  }
  IStream* stream = nullptr;
  // FALSE keeps the stream from freeing the block on its last Release(). That is why this function
  // frees it on failure and release() frees it later.
  if (FAILED(CreateStreamOnHGlobal(block, FALSE, &stream)) || !stream) {
    GlobalFree(block);
    return nullptr;
  }
  block_ = block;
  stream_ = stream;
  owns_block_ = true;
  return stream_;
}

// The stream goes before its block, because it still refers to that memory. Calling this again is
// harmless, as the fields are cleared and the first test returns.
void HGlobalStream::release() {
  if (!stream_) return;
  stream_->Release();
  if (block_ && owns_block_) GlobalFree(block_);
  stream_ = nullptr;
  block_ = nullptr;
  owns_block_ = false;
}

std::size_t HGlobalStream::get_size() const { return block_ ? GlobalSize(block_) : 0; }

// Takes over the caller's reference: none is added here, yet release() will drop one. The block is
// not marked as owned, so freeing it is left to the stream. With a false result for a non-null
// stream, the stream is held all the same.
bool HGlobalStream::attach_stream(IStream* stream) {
  release();
  if (!stream) return false;
  HGLOBAL block = nullptr;
  GetHGlobalFromStream(stream, &block);
  block_ = block;
  stream_ = stream;
  return block_ != nullptr;
}

// Returns a copy of the whole block, independent of the stream position, so the result outlives
// release().
Bytes HGlobalStream::get_bytes() const {
  if (!block_) return {};
  const std::size_t n = GlobalSize(block_);
  if (n == 0) return {};
  const void* at = GlobalLock(block_);
  if (!at) return {};
  Bytes out(static_cast<const std::uint8_t*>(at), static_cast<const std::uint8_t*>(at) + n);
  GlobalUnlock(block_);
  return out;
}

// ---- Codecs and encoder parameters ---------------------------------------------

std::size_t encoder_value_size(std::uint32_t type, std::uint32_t n) {
  // Bytes taken by `n` values of a type: type 4 with 3 values gives 12, type 8 with 2 gives 32. An
  // unlisted type gives 0, so get_encoder_parameter_list() returns an empty value for it.
  switch (type) {
    case 1:
    case 2:
    case 7:
      return n;
    case 3:
      return n * 2u;
    case 4:
      return n * 4u;
    case 5:
    case 6:
      return n * 8u;
    case 8:
      return n * 16u;
    default:
      return 0;
  }
}

namespace {

// Null or zero length gives an empty result, so callers can pass native pointers on without
// testing them.
Bytes copy_bytes(const void* at, std::size_t n) {
  if (!at || n == 0) return {};
  const auto* p = static_cast<const std::uint8_t*>(at);
  return Bytes(p, p + n);
}

// The EncoderParameters block of a list; refuses (InvalidParameter) a record whose
// value bytes are fewer than its values need, which GDI+ would read past.
bool build_params(const EncoderParamList& list, std::vector<std::uint8_t>& block) {
  // Room for one more parameter than the list has: 2 records get space for 3. Even an empty list
  // then yields a block no smaller than the declared struct, which has one parameter built in.
  block.assign(offsetof(EncoderParameters, Parameter) + list.records.size() * sizeof(EncoderParameter) +
                   sizeof(EncoderParameter),
               0);
  auto* params = reinterpret_cast<EncoderParameters*>(block.data());
  params->Count = static_cast<UINT>(list.records.size());
  for (std::size_t i = 0; i < list.records.size(); ++i) {
    const EncoderParamRecord& r = list.records[i];
    if (r.value.size() < encoder_value_size(r.type, r.number_of_values)) return fail(InvalidParameter);
    EncoderParameter& e = params->Parameter[i];
    e.Guid = text_to_guid(r.guid);
    e.NumberOfValues = r.number_of_values;
    e.Type = r.type;
    // The block points into the records and does not copy their values, so `list` must stay alive
    // and unchanged until GDI+ has used the block.
    e.Value = const_cast<std::uint8_t*>(r.value.data());
  }
  return true;
}

}  // namespace

// Returns the number of encoders and fills one record for each. If the size query fails, `codecs`
// keeps its old contents and the result is 0.
int get_image_encoders(std::vector<CodecInfoRecord>& codecs) {
  UINT count = 0, size = 0;
  if (!record(GdipGetImageEncodersSize(&count, &size))) return 0;
  codecs.assign(count, CodecInfoRecord{});
  if (count == 0) return 0;
  // `size` exceeds the bare array because the strings and signatures lie behind it in the same
  // buffer. The records must be copied out before `buf` goes, as the native entries point into it.
  std::vector<std::uint8_t> buf(std::max<std::size_t>(size, count * sizeof(ImageCodecInfo)), 0);
  auto* info = reinterpret_cast<ImageCodecInfo*>(buf.data());
  record(GdipGetImageEncoders(count, size, info));
  for (UINT i = 0; i < count; ++i) {
    const ImageCodecInfo& c = info[i];
    CodecInfoRecord& r = codecs[i];
    r.clsid = guid_to_text(c.Clsid);
    r.format_id = guid_to_text(c.FormatID);
    r.codec_name = wide_to_ansi(c.CodecName);
    r.dll_name = wide_to_ansi(c.DllName);
    r.format_description = wide_to_ansi(c.FormatDescription);
    r.filename_extension = wide_to_ansi(c.FilenameExtension);
    r.mime_type = wide_to_ansi(c.MimeType);
    r.flags = c.Flags;
    r.version = c.Version;
    r.signature_count = c.SigCount;
    r.signature_size = c.SigSize;
    // Pattern and mask each hold SigCount signatures of SigSize bytes in a row: 2 signatures of 4
    // bytes make 8. The product is formed in size_t to keep it from wrapping at 32 bits on 64-bit
    // builds.
    r.signature_pattern = copy_bytes(c.SigPattern, std::size_t{c.SigCount} * c.SigSize);
    r.signature_mask = copy_bytes(c.SigMask, std::size_t{c.SigCount} * c.SigSize);
  }
  return static_cast<int>(count);
}

// Compares GUID text exactly, so `format` has to be spelled the way guid_to_text() writes it. The
// first match wins, and no match gives an empty string.
std::string find_encoder_clsid(const std::string& format) {
  std::vector<CodecInfoRecord> codecs;
  get_image_encoders(codecs);
  for (const CodecInfoRecord& c : codecs)
    if (c.format_id == format) return c.clsid;
  return {};
}

// ---- GdipImage -----------------------------------------------------------------

GdipImage::~GdipImage() { GdipImage::dispose(); }

bool GdipImage::dispose() {
  // Read before the native image goes, since the answer is needed afterwards. Without a handle the
  // stream is left alone, so disposing an object that holds no image cannot take away a stream
  // just filled for a load.
  const bool held = get_handle() != nullptr;
  const bool ok = dispose_native<GpImage>(*this, GdipDisposeImage);
  if (held) stream_.release();
  return ok;
}

namespace {

// Loads from a file name (GBK or UTF-16) or from bytes kept in the object's stream;
// the image still held reads from that stream, so it goes before the stream does.
template <class P, class F>
bool load_file(GdipImage& self, const std::wstring& name, F plain, F icm_fn, bool icm) {
  // Both functions share the type F, so the plain and ICM variants must have the same signature.
  return create<P>(self, icm ? icm_fn : plain, name.c_str());
}

// The stream keeps its own copy, so the caller may drop `bytes` after the call. The earlier image
// is gone even when the load fails.
template <class P, class F>
bool load_bytes(GdipImage& self, HGlobalStream& stream, const Bytes& bytes, F plain, F icm_fn, bool icm) {
  self.dispose();
  IStream* s = stream.create_from_bytes(bytes);
  if (!s) return fail(OutOfMemory);
  return create<P>(self, icm ? icm_fn : plain, s);
}

}  // namespace

bool GdipImage::load_from_file(const std::string& file, bool icm) {
  return load_file<GpImage>(*this, wide_of(file), GdipLoadImageFromFile, GdipLoadImageFromFileICM, icm);
}
bool GdipImage::load_from_file_w(const Bytes& file, bool icm) {
  return load_file<GpImage>(*this, wide_from_bytes(file), GdipLoadImageFromFile, GdipLoadImageFromFileICM, icm);
}
bool GdipImage::load_from_bytes(const Bytes& bytes, bool icm) {
  return load_bytes<GpImage>(*this, stream_, bytes, GdipLoadImageFromStream, GdipLoadImageFromStreamICM, icm);
}

// The copy goes into `target`; this image keeps its own handle.
bool GdipImage::clone_into(GdipImage& target) const { return create<GpImage>(target, GdipCloneImage, img(*this)); }

// Shared by the file and stream saves: finds the encoder, builds the parameter block and leaves
// the GDI+ call to `save`. The block lives just for that call. Null `params` reaches GDI+ as null,
// which means encoder defaults. When no encoder matches, the result is false without a GDI+ save
// being tried.
bool GdipImage::save_with(const std::string& format, const EncoderParamList* params,
                          const std::function<int(const CLSID*, const void*)>& save) const {
  const std::string clsid_text = find_encoder_clsid(format);
  if (clsid_text.empty()) return false;
  const CLSID clsid = text_to_guid(clsid_text);
  std::vector<std::uint8_t> block;
  if (params && !build_params(*params, block)) return false;
  return record(save(&clsid, params ? block.data() : nullptr));
}

// An empty format keeps the one the image was loaded with. A bitmap built in memory reports the
// memory-bitmap format, for which GDI+ has no encoder, so name a format for such bitmaps.
bool GdipImage::save_to_file(const std::string& file, const std::string& format, const EncoderParamList* params) const {
  const std::wstring w = wide_of(file);
  return save_with(format.empty() ? get_raw_format() : format, params, [&](const CLSID* c, const void* p) {
    return GdipSaveImageToFile(img(*this), w.c_str(), c, static_cast<const EncoderParameters*>(p));
  });
}

// Unlike save_to_file(), an empty format means BMP here, not the format of the image.
bool GdipImage::save_to_file_w(const Bytes& file, const std::string& format, const EncoderParamList* params) const {
  const std::wstring w = wide_from_bytes(file);
  return save_with(format.empty() ? kFormatBmp : format, params, [&](const CLSID* c, const void* p) {
    return GdipSaveImageToFile(img(*this), w.c_str(), c, static_cast<const EncoderParameters*>(p));
  });
}

// The encoder writes to a stream that starts empty and grows. `out` owns both stream and block, so
// the bytes are copied out before it leaves scope. A failure gives an empty result.
Bytes GdipImage::save_to_bytes(const std::string& format, const EncoderParamList* params) const {
  HGlobalStream out;
  IStream* s = out.create_from_bytes({});
  if (!s) {
    record(OutOfMemory);
    return {};
  }
  if (!save_with(format.empty() ? get_raw_format() : format, params, [&](const CLSID* c, const void* p) {
        return GdipSaveImageToStream(img(*this), s, c, static_cast<const EncoderParameters*>(p));
      }))
    return {};
  return out.get_bytes();
}

// Adds a frame to a multi-frame save already begun on this image. GDI+ needs that earlier save to
// have asked for multiple frames through its own parameters.
bool GdipImage::save_add(const EncoderParamList& params) {
  std::vector<std::uint8_t> block;
  if (!build_params(params, block)) return false;
  return call(GdipSaveAdd, img(*this), reinterpret_cast<const EncoderParameters*>(block.data()));
}

// As save_add(), but the new frame comes from `image`; the save in progress still belongs to this
// object.
bool GdipImage::save_add_image(const GdipImage& image, const EncoderParamList& params) {
  std::vector<std::uint8_t> block;
  if (!build_params(params, block)) return false;
  return call(GdipSaveAddImage, img(*this), img(image), reinterpret_cast<const EncoderParameters*>(block.data()));
}

bool GdipImage::get_encoder_parameter_list(const std::string& format, EncoderParamList& list) const {
  const CLSID clsid = text_to_guid(find_encoder_clsid(format));
  UINT size = 0;
  if (!record(GdipGetEncoderParameterListSize(img(*this), &clsid, &size))) return false;
  std::vector<std::uint8_t> buf(std::max<std::size_t>(size, sizeof(EncoderParameters)), 0);
  auto* params = reinterpret_cast<EncoderParameters*>(buf.data());
  if (!record(GdipGetEncoderParameterList(img(*this), &clsid, size, params))) return false;
  // The count GDI+ reports is limited to what the buffer can hold. On a 64-bit build the array
  // starts at byte 8 and an entry takes 32, so 72 bytes allow (72 - 8) / 32 = 2 entries.
  const std::size_t fit = (buf.size() - offsetof(EncoderParameters, Parameter)) / sizeof(EncoderParameter);
  const std::size_t count = std::min<std::size_t>(params->Count, fit);
  list.records.assign(count, EncoderParamRecord{});
  for (std::size_t i = 0; i < count; ++i) {
    const EncoderParameter& e = params->Parameter[i];
    EncoderParamRecord& r = list.records[i];
    r.guid = guid_to_text(e.Guid);
    r.number_of_values = e.NumberOfValues;
    r.type = e.Type;
    // The value is copied because the native pointer dies with `buf`.
    r.value = copy_bytes(e.Value, encoder_value_size(e.Type, e.NumberOfValues));
  }
  return true;
}

std::string GdipImage::get_raw_format() const {
  GUID g{};
  record(GdipGetImageRawFormat(img(*this), &g));
  return guid_to_text(g);
}

// `unit` is written on success alone, so callers should give it a starting value. A failure
// returns an empty rectangle.
RectF GdipImage::get_bounds(int& unit) const {
  Gdiplus::RectF r(0, 0, 0, 0);
  Unit u = UnitWorld;
  if (!record(GdipGetImageBounds(img(*this), &r, &u))) return {};
  unit = u;
  return ours(r);
}

// For a bitmap the dimensions are in pixels, for a metafile in hundredths of a millimetre, so they
// need not match get_width() and get_height().
SizeF GdipImage::get_dimension() const {
  REAL w = 0, h = 0;
  if (!record(GdipGetImageDimension(img(*this), &w, &h))) return {};
  return {w, h};
}

// These getters name the native function and its leading arguments; the helper supplies the out
// parameter. get_as also converts from the native type to ours.
int GdipImage::get_type() const { return get_as<int, ImageType>(GdipGetImageType, img(*this)); }
int GdipImage::get_width() const { return get_as<int, UINT>(GdipGetImageWidth, img(*this)); }
int GdipImage::get_height() const { return get_as<int, UINT>(GdipGetImageHeight, img(*this)); }
float GdipImage::get_horizontal_resolution() const { return get<REAL>(GdipGetImageHorizontalResolution, img(*this)); }
float GdipImage::get_vertical_resolution() const { return get<REAL>(GdipGetImageVerticalResolution, img(*this)); }
std::uint32_t GdipImage::get_flags() const { return get<UINT>(GdipGetImageFlags, img(*this)); }
int GdipImage::get_pixel_format() const { return get_as<int, PixelFormat>(GdipGetImagePixelFormat, img(*this)); }

bool GdipImage::get_thumbnail(int width, int height, GdipImage& target) const {
  return create<GpImage>(
      target,
      [](GpImage* i, UINT w, UINT h, GpImage** out) { return GdipGetImageThumbnail(i, w, h, out, nullptr, nullptr); },
      img(*this), static_cast<UINT>(width), static_cast<UINT>(height));
}

// `dimension` is the GUID text of a frame dimension, such as one returned by
// get_frame_dimensions(). An animated GIF counts along time, a multi-page TIFF along pages.
int GdipImage::get_frame_count(const std::string& dimension) const {
  const GUID g = text_to_guid(dimension);
  return get_as<int, UINT>(GdipImageGetFrameCount, img(*this), &g);
}

bool GdipImage::get_frame_dimensions(std::vector<std::string>& dimensions) const {
  UINT count = 0;
  if (!record(GdipImageGetFrameDimensionsCount(img(*this), &count))) return false;
  // Sized before the list is fetched, so a false result from here on still leaves `count` entries.
  // Check the result before using them.
  dimensions.assign(count, std::string{});
  std::vector<GUID> ids(count);
  const bool ok = record(GdipImageGetFrameDimensionsList(img(*this), ids.empty() ? nullptr : ids.data(), count));
  for (UINT i = 0; i < count; ++i) dimensions[i] = guid_to_text(ids[i]);
  return ok;
}

// Later reads, draws and saves use the chosen frame. The index counts from 0 up to one less than
// get_frame_count() for the same dimension.
bool GdipImage::select_active_frame(const std::string& dimension, int index) {
  const GUID g = text_to_guid(dimension);
  return call(GdipImageSelectActiveFrame, img(*this), &g, static_cast<UINT>(index));
}

bool GdipImage::get_frame_delays(std::vector<std::int32_t>& delays) const {
  PropertyItemRecord item;
  if (!get_property_item(kPropertyTagFrameDelay, item)) return false;
  // Delays are 4 bytes each, and the smaller of the declared length and the bytes held decides: 14
  // bytes give 3 delays and the last 2 are ignored. A unit is a hundredth of a second, so 10 means
  // 100 ms.
  const std::size_t n = std::min<std::size_t>(item.length, item.value.size()) / 4;
  delays.assign(n, 0);
  // Copied bytewise, because the byte buffer need not be aligned for 32-bit reads.
  for (std::size_t i = 0; i < n; ++i) std::memcpy(&delays[i], item.value.data() + 4 * i, 4);
  return true;
}

bool GdipImage::get_property_item(std::uint32_t id, PropertyItemRecord& item) const {
  UINT size = 0;
  if (!record(GdipGetPropertyItemSize(img(*this), id, &size))) return false;
  // At least one full header is allocated, so the field reads below stay inside the buffer even if
  // a smaller size was reported.
  std::vector<std::uint8_t> buf(std::max<std::size_t>(size, sizeof(PropertyItem)), 0);
  auto* p = reinterpret_cast<PropertyItem*>(buf.data());
  const bool ok = record(GdipGetPropertyItem(img(*this), id, size, p));
  item.id = p->id;
  item.length = p->length;
  item.type = p->type;
  // The value lies in the same buffer, after the header: never read past the buffer.
  const auto* v = static_cast<const std::uint8_t*>(p->value);
  const std::uint8_t* end = buf.data() + buf.size();
  // A pointer outside the buffer, null included, gives an empty value. On a 64-bit build the
  // header takes 24 bytes, so with 36 in all a value directly behind it has 12 left, and a larger
  // declared length is cut to that.
  item.value = (v >= buf.data() && v <= end) ? copy_bytes(v, std::min<std::size_t>(p->length, end - v)) : Bytes{};
  return ok;
}

bool GdipImage::set_property_item(const PropertyItemRecord& item) {
  // GDI+ learns the size of the value from `length` alone, so the declared length is checked
  // against the bytes held before the pointer is passed.
  if (refuse_short_pair(item.length, item.value.size())) return false;
  PropertyItem p{};
  p.id = item.id;
  p.length = item.length;
  // The native type field has 16 bits, so higher bits of the record's type are lost.
  p.type = static_cast<WORD>(item.type);
  p.value = const_cast<std::uint8_t*>(item.value.data());
  return call(GdipSetPropertyItem, img(*this), &p);
}

bool GdipImage::remove_property_item(std::uint32_t id) { return call(GdipRemovePropertyItem, img(*this), PROPID{id}); }

// Returns the number of ids. If the count query fails, `ids` keeps its old contents.
int GdipImage::get_property_ids(std::vector<std::uint32_t>& ids) const {
  UINT count = 0;
  if (!record(GdipGetPropertyCount(img(*this), &count))) return 0;
  ids.assign(count, 0);
  // A separate list is needed because PROPID is an unsigned long, a different type from
  // std::uint32_t although equally wide on Windows.
  std::vector<PROPID> list(count);
  record(GdipGetPropertyIdList(img(*this), count, list.empty() ? nullptr : list.data()));
  for (UINT i = 0; i < count; ++i) ids[i] = list[i];
  return static_cast<int>(count);
}

// Changes the image in place. Quarter turns swap width and height, so sizes read earlier are out
// of date.
bool GdipImage::rotate_flip(int type) {
  return call(GdipImageRotateFlip, img(*this), static_cast<RotateFlipType>(type));
}

bool GdipImage::get_palette(PaletteRecord& palette) const {
  INT size = 0;
  if (!record(GdipGetImagePaletteSize(img(*this), &size))) return false;
  std::vector<std::uint8_t> buf(std::max<std::size_t>(size, sizeof(ColorPalette)), 0);
  auto* p = reinterpret_cast<ColorPalette*>(buf.data());
  if (!record(GdipGetImagePalette(img(*this), p, size))) return false;
  palette.flags = p->Flags;
  palette.count = p->Count;
  // Keeps the copy inside the buffer: entries start at byte 8 and take 4 each, so 1032 bytes hold
  // 256. `palette.count` keeps the reported number, so loop over `entries` by its own size.
  const std::size_t fit = (buf.size() - offsetof(ColorPalette, Entries)) / sizeof(ARGB);
  palette.entries.assign(p->Entries, p->Entries + std::min<std::size_t>(p->Count, fit));
  return true;
}

bool GdipImage::set_palette(const PaletteRecord& palette) {
  if (refuse_short_pair(palette.count, palette.entries.size())) return false;
  // One spare entry makes the block a complete ColorPalette even for a count of 0: 16 colours take
  // 8 + 17 * 4 = 76 bytes.
  std::vector<std::uint8_t> buf(offsetof(ColorPalette, Entries) + (palette.count + 1) * sizeof(ARGB), 0);
  auto* p = reinterpret_cast<ColorPalette*>(buf.data());
  p->Flags = palette.flags;
  p->Count = palette.count;
  // An empty vector may have a null data pointer, which memcpy must not be given even for zero
  // bytes.
  if (palette.count) std::memcpy(p->Entries, palette.entries.data(), palette.count * sizeof(ARGB));
  return call(GdipSetImagePalette, img(*this), static_cast<const ColorPalette*>(p));
}

// ---- GdipBitmap ----------------------------------------------------------------

namespace {
// Reads the handle as a bitmap without a check, so use it just on objects that hold one.
GpBitmap* bmp(const GdipObject& o) { return ptr<GpBitmap>(o); }
}  // namespace

GdipBitmap::~GdipBitmap() { GdipBitmap::dispose(); }

// Releases the bitmap's own stream after the native bitmap. The destructor of GdipImage later runs
// its dispose() on the same object, so the handle must be cleared by then or the bitmap would be
// freed twice.
bool GdipBitmap::dispose() {
  const bool held = get_handle() != nullptr;
  const bool ok = dispose_native<GpBitmap>(*this, GdipDisposeImage);
  if (held) bitmap_stream_.release();
  return ok;
}

bool GdipBitmap::create_from_file(const std::string& file, bool icm) {
  return load_file<GpBitmap>(*this, wide_of(file), GdipCreateBitmapFromFile, GdipCreateBitmapFromFileICM, icm);
}
bool GdipBitmap::create_from_file_w(const Bytes& file, bool icm) {
  return load_file<GpBitmap>(*this, wide_from_bytes(file), GdipCreateBitmapFromFile, GdipCreateBitmapFromFileICM, icm);
}
// Uses bitmap_stream_ rather than the stream of the base class, which is why GdipBitmap::dispose()
// has to release it itself.
bool GdipBitmap::create_from_bytes(const Bytes& bytes, bool icm) {
  return load_bytes<GpBitmap>(*this, bitmap_stream_, bytes, GdipCreateBitmapFromStream, GdipCreateBitmapFromStreamICM,
                              icm);
}

// With a non-null `scan0`, GDI+ works directly on the caller's memory: it must outlive the bitmap,
// and the caller frees it. The stride is in bytes and a multiple of 4.
bool GdipBitmap::create_from_scan0(int width, int height, int stride, int pixel_format, void* scan0) {
  return create<GpBitmap>(*this, GdipCreateBitmapFromScan0, width, height, stride,
                          static_cast<PixelFormat>(pixel_format), static_cast<BYTE*>(scan0));
}

bool GdipBitmap::create_blank(int width, int height, int pixel_format) {
  // A null pointer with stride 0 makes GDI+ allocate and own the pixels.
  return create_from_scan0(width, height, 0, pixel_format, nullptr);
}

// The graphics supplies the resolution; what is drawn on it is not copied.
bool GdipBitmap::create_from_graphics(int width, int height, const GdipGraphics& graphics) {
  return create<GpBitmap>(*this, GdipCreateBitmapFromGraphics, width, height, ptr<GpGraphics>(graphics));
}

bool GdipBitmap::create_from_gdi_dib(const BITMAPINFO* info, void* bits) {
  return create<GpBitmap>(*this, GdipCreateBitmapFromGdiDib, info, bits);
}

// The caller keeps both GDI handles and deletes them after this bitmap is gone. The HBITMAP must
// not be selected into a device context during the call.
bool GdipBitmap::create_from_hbitmap(HBITMAP bitmap, HPALETTE palette) {
  return create<GpBitmap>(*this, GdipCreateBitmapFromHBITMAP, bitmap, palette);
}

bool GdipBitmap::create_from_hicon(HICON icon) { return create<GpBitmap>(*this, GdipCreateBitmapFromHICON, icon); }

// `name` may be a string or an id wrapped with MAKEINTRESOURCE, and has to name a bitmap resource.
bool GdipBitmap::create_from_resource(HINSTANCE instance, const wchar_t* name) {
  return create<GpBitmap>(*this, GdipCreateBitmapFromResource, instance, name);
}

// The caller owns the returned handle and frees it with DeleteObject. `background` shows through
// where the bitmap is transparent.
HBITMAP GdipBitmap::get_hbitmap(Argb background) const {
  HBITMAP h = nullptr;
  if (!record(GdipCreateHBITMAPFromBitmap(bmp(*this), &h, background))) return nullptr;
  return h;
}

// The caller owns the icon and frees it with DestroyIcon.
HICON GdipBitmap::get_hicon() const { return get<HICON>(GdipCreateHICONFromBitmap, bmp(*this)); }

// The area has to lie inside the bitmap, or GDI+ refuses. The pixel format may differ from the
// source, in which case the pixels are converted.
bool GdipBitmap::clone_area(const RectF& a, int pixel_format, GdipBitmap& target) const {
  return create<GpBitmap>(target, GdipCloneBitmapArea, a.x, a.y, a.width, a.height,
                          static_cast<PixelFormat>(pixel_format), bmp(*this));
}

bool GdipBitmap::clone_area_i(const Rect& a, int pixel_format, GdipBitmap& target) const {
  return create<GpBitmap>(target, GdipCloneBitmapAreaI, a.x, a.y, a.width, a.height,
                          static_cast<PixelFormat>(pixel_format), bmp(*this));
}

namespace {
// Both namespaces have a BitmapData, hence the full names. The reserved field is carried too,
// since GDI+ keeps lock state in it that unlocking needs back.
Gdiplus::BitmapData gp_data(const bn::gdiplus::BitmapData& d) {
  Gdiplus::BitmapData g{};
  g.Width = d.width;
  g.Height = d.height;
  g.Stride = d.stride;
  g.PixelFormat = static_cast<PixelFormat>(d.pixel_format);
  g.Scan0 = d.scan0;
  g.Reserved = static_cast<UINT_PTR>(d.reserved);
  return g;
}
void our_data(const Gdiplus::BitmapData& g, bn::gdiplus::BitmapData& d) {
  d.width = g.Width;
  d.height = g.Height;
  d.stride = g.Stride;
  d.pixel_format = static_cast<std::int32_t>(g.PixelFormat);
  d.scan0 = g.Scan0;
  d.reserved = g.Reserved;
}
}  // namespace

// `data` goes both ways: GDI+ fills it, but if `mode` asks for a caller's buffer it first reads
// scan0 and stride from it. Hand the same record, with its fields unchanged, to unlock_bits().
bool GdipBitmap::lock_bits(const Rect& area, int mode, int pixel_format, BitmapData& data) {
  const Gdiplus::Rect r = gp(area);
  Gdiplus::BitmapData g = gp_data(data);
  const bool ok =
      record(GdipBitmapLockBits(bmp(*this), &r, static_cast<UINT>(mode), static_cast<PixelFormat>(pixel_format), &g));
  our_data(g, data);
  return ok;
}

// Pixels changed under a write lock may sit in a temporary buffer and reach the bitmap here. Do
// not use scan0 afterwards.
bool GdipBitmap::unlock_bits(BitmapData& data) {
  Gdiplus::BitmapData g = gp_data(data);
  const bool ok = record(GdipBitmapUnlockBits(bmp(*this), &g));
  our_data(g, data);
  return ok;
}

Argb GdipBitmap::get_pixel(int x, int y) const { return get<ARGB>(GdipBitmapGetPixel, bmp(*this), x, y); }
bool GdipBitmap::set_pixel(int x, int y, Argb colour) {
  return call(GdipBitmapSetPixel, bmp(*this), x, y, ARGB{colour});
}
// Changes the stored dpi, not the pixels. It does alter how large the bitmap comes out when drawn
// without an explicit size.
bool GdipBitmap::set_resolution(float dx, float dy) { return call(GdipBitmapSetResolution, bmp(*this), dx, dy); }

// Size of the upright box around a w by h image turned by whole degrees. Distances run between the
// centres of the corner pixels, hence w - 1 and h - 1. For 101 by 51 at 90 degrees, hw is 50 and
// hh is 25, and the result is about 50 by 100.
void GdipBitmap::get_rotated_size(float w, float h, int angle, float& out_w, float& out_h) {
  const float t = static_cast<float>(angle) * 3.1415926535f / 180.0f;
  const float hw = (w - 1) / 2, hh = (h - 1) / 2;
  const float cx[4] = {-hw, hw, -hw, hw}, cy[4] = {hh, hh, -hh, -hh};
  float x[4], y[4];
  for (int i = 0; i < 4; ++i) {
    x[i] = cx[i] * std::cos(t) + cy[i] * std::sin(t);
    y[i] = -cx[i] * std::sin(t) + cy[i] * std::cos(t);
  }
  // Corners 0 and 3 are opposite each other, as are 1 and 2. The wider of the two diagonals on an
  // axis is the width of the box on that axis.
  out_w = std::max(std::fabs(x[3] - x[0]), std::fabs(x[2] - x[1]));
  out_h = std::max(std::fabs(y[3] - y[0]), std::fabs(y[2] - y[1]));
}

// Draws this bitmap, turned about its centre, into a new 32-bit ARGB bitmap and hands that to
// `target`. The native objects here are raw pointers, so each early return must free what has been
// made so far. Those returns leave `target` as it was.
bool GdipBitmap::rotate_into(float angle, GdipBitmap& target, std::optional<Argb> background,
                             std::optional<int> interpolation, std::optional<SizeF> size) const {
  const float w = static_cast<float>(get_width()), h = static_cast<float>(get_height());
  SizeF s;
  if (size)
    s = *size;
  else
    get_rotated_size(w, h, static_cast<int>(angle), s.width, s.height);
  const float w2 = s.width, h2 = s.height;
  GpBitmap* out = nullptr;
  // Fractions of the size are cut off: 100.9 by 50.2 makes a bitmap of 100 by 50 pixels.
  if (!record(GdipCreateBitmapFromScan0(static_cast<INT>(w2), static_cast<INT>(h2), 0, PixelFormat32bppARGB, nullptr,
                                        &out)))
    return false;
  REAL rx = 0, ry = 0;
  GdipGetImageHorizontalResolution(bmp(*this), &rx);
  GdipGetImageVerticalResolution(bmp(*this), &ry);
  // GdipDrawImage scales by the ratio of the resolutions when no size is given. Without matching
  // them, a 300 dpi source on a 96 dpi target would shrink to about a third.
  GdipBitmapSetResolution(out, rx, ry);
  GpGraphics* g = nullptr;
  if (!record(GdipGetImageGraphicsContext(out, &g))) {
    GdipDisposeImage(out);
    return false;
  }
  if (background) {
    GpSolidFill* brush = nullptr;
    if (!record(GdipCreateSolidFill(*background, &brush))) {
      GdipDeleteGraphics(g);
      GdipDisposeImage(out);
      return false;
    }
    // Filled before the rotation is set, so the colour covers the whole bitmap, corners included.
    // Without a background the corners stay transparent.
    GdipFillRectangle(g, brush, 0, 0, w2, h2);
    GdipDeleteBrush(brush);
  }
  if (interpolation) GdipSetInterpolationMode(g, static_cast<InterpolationMode>(*interpolation));
  GpMatrix* m = nullptr;
  if (!record(GdipCreateMatrix(&m))) {
    GdipDeleteGraphics(g);
    GdipDisposeImage(out);
    return false;
  }
  // Prepended steps act in reverse order: the image is centred on the target, the target's centre
  // moved to the origin, the turn made, and the centre moved back. For a 100 by 50 image on 50 by
  // 100, the image centre (50, 25) goes to (25, 50), then (0, 0), stays there through the turn,
  // and returns to (25, 50), the middle of the target.
  GdipTranslateMatrix(m, w2 / 2, h2 / 2, MatrixOrderPrepend);
  GdipRotateMatrix(m, angle, MatrixOrderPrepend);
  GdipTranslateMatrix(m, -w2 / 2, -h2 / 2, MatrixOrderPrepend);
  GdipTranslateMatrix(m, (w2 - w) / 2, (h2 - h) / 2, MatrixOrderPrepend);
  GdipSetWorldTransform(g, m);
  // The result of the whole method rests on this draw, as the setup calls just above are not
  // checked.
  const bool ok = record(GdipDrawImage(g, img(*this), 0, 0));
  GdipResetWorldTransform(g);
  GdipDeleteMatrix(m);
  // The graphics goes before the bitmap is handed over, because GDI+ can refuse to lock or save a
  // bitmap that still has one open on it.
  GdipDeleteGraphics(g);
  // Handed over even if the draw failed, so that the bitmap has an owner. A false result can
  // therefore come with a target holding just the background.
  target.set_handle(out);
  return ok;
}

}  // namespace bn::gdiplus
