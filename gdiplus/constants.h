// The GDI+ values the layer's int arguments and results take, named as GDI+ names its
// enumerations (kSmoothingModeAntiAlias for SmoothingModeAntiAlias, and so on), so that
// no caller writes a bare number. The layer keeps plain ints in its signatures: a value
// GDI+ knows and this list does not still passes through unchanged. Image formats and
// frame dimensions are GUID texts, as the layer takes them. No windows.h needed.
#pragma once

namespace bn::gdiplus {

// Status (GpStatus): what gdip_last_status() holds.
inline constexpr int kStatusOk = 0;
// Getters in detail.h return a zero value on failure, so comparing the last status with kStatusOk
// is how a real zero is told from a failed call.
inline constexpr int kStatusGenericError = 1;
// Also recorded by the layer itself, without a GDI+ call, when a paired array is shorter than the
// first.
inline constexpr int kStatusInvalidParameter = 2;
inline constexpr int kStatusOutOfMemory = 3;
inline constexpr int kStatusObjectBusy = 4;
inline constexpr int kStatusInsufficientBuffer = 5;
inline constexpr int kStatusNotImplemented = 6;
inline constexpr int kStatusWin32Error = 7;
inline constexpr int kStatusWrongState = 8;
inline constexpr int kStatusAborted = 9;
inline constexpr int kStatusFileNotFound = 10;
inline constexpr int kStatusValueOverflow = 11;
inline constexpr int kStatusAccessDenied = 12;
inline constexpr int kStatusUnknownImageFormat = 13;
inline constexpr int kStatusFontFamilyNotFound = 14;
inline constexpr int kStatusFontStyleNotFound = 15;
inline constexpr int kStatusNotTrueTypeFont = 16;
inline constexpr int kStatusUnsupportedGdiplusVersion = 17;
inline constexpr int kStatusGdiplusNotInitialized = 18;
inline constexpr int kStatusPropertyNotFound = 19;
inline constexpr int kStatusPropertyNotSupported = 20;

// Unit: pens, fonts, page units, image source rectangles, containers.
inline constexpr int kUnitWorld = 0;
inline constexpr int kUnitDisplay = 1;
inline constexpr int kUnitPixel = 2;
// One inch is 72 points, 300 document units or 25.4 millimetres.
inline constexpr int kUnitPoint = 3;
inline constexpr int kUnitInch = 4;
inline constexpr int kUnitDocument = 5;
inline constexpr int kUnitMillimeter = 6;

// MatrixOrder: every transform's order.
inline constexpr int kMatrixOrderPrepend = 0;
// about() takes its mirrored branch for every order but prepend. Appending a scale by 2 about x =
// 10 moves 10 to 0, scales it to 0 and moves it back to 10, so the centre stays put.
inline constexpr int kMatrixOrderAppend = 1;

// CombineMode: clips and regions.
inline constexpr int kCombineModeReplace = 0;
inline constexpr int kCombineModeIntersect = 1;
inline constexpr int kCombineModeUnion = 2;
inline constexpr int kCombineModeXor = 3;
// Exclude and complement depend on which operand is which: exclude keeps the existing area minus
// the new one, complement keeps the new area minus the existing one.
inline constexpr int kCombineModeExclude = 4;
inline constexpr int kCombineModeComplement = 5;

// FillMode: paths, polygons, closed curves.
inline constexpr int kFillModeAlternate = 0;
// Two nested circles drawn in the same direction give a winding count of 2 inside the inner one:
// winding fills it, while alternate leaves a hole because 2 is even.
inline constexpr int kFillModeWinding = 1;

// FlushIntention: GdipGraphics::flush.
inline constexpr int kFlushIntentionFlush = 0;
// Sync waits until the pending drawing has finished; the plain flush may return before that.
inline constexpr int kFlushIntentionSync = 1;

// CoordinateSpace: GdipGraphics::transform_points.
inline constexpr int kCoordinateSpaceWorld = 0;
// The world transform leads from world to page; page unit and page scale lead from page to device.
inline constexpr int kCoordinateSpacePage = 1;
inline constexpr int kCoordinateSpaceDevice = 2;

// Graphics quality modes.
inline constexpr int kCompositingModeSourceOver = 0;
// Source copy overwrites the destination, alpha included, so a transparent colour erases instead
// of leaving the pixels below visible.
inline constexpr int kCompositingModeSourceCopy = 1;

inline constexpr int kCompositingQualityDefault = 0;
inline constexpr int kCompositingQualityHighSpeed = 1;
inline constexpr int kCompositingQualityHighQuality = 2;
inline constexpr int kCompositingQualityGammaCorrected = 3;
inline constexpr int kCompositingQualityAssumeLinear = 4;

// Of these five, only high quality and antialias smooth edges; default and high speed draw like
// none.
inline constexpr int kSmoothingModeDefault = 0;
inline constexpr int kSmoothingModeHighSpeed = 1;
inline constexpr int kSmoothingModeHighQuality = 2;
inline constexpr int kSmoothingModeNone = 3;
inline constexpr int kSmoothingModeAntiAlias = 4;

inline constexpr int kTextRenderingHintSystemDefault = 0;
inline constexpr int kTextRenderingHintSingleBitPerPixelGridFit = 1;
inline constexpr int kTextRenderingHintSingleBitPerPixel = 2;
inline constexpr int kTextRenderingHintAntiAliasGridFit = 3;
inline constexpr int kTextRenderingHintAntiAlias = 4;
inline constexpr int kTextRenderingHintClearTypeGridFit = 5;

inline constexpr int kInterpolationModeDefault = 0;
inline constexpr int kInterpolationModeLowQuality = 1;
inline constexpr int kInterpolationModeHighQuality = 2;
// Plain bilinear and bicubic do no prefiltering, so strong shrinking drops source pixels; the two
// HighQuality variants prefilter.
inline constexpr int kInterpolationModeBilinear = 3;
inline constexpr int kInterpolationModeBicubic = 4;
inline constexpr int kInterpolationModeNearestNeighbor = 5;
inline constexpr int kInterpolationModeHighQualityBilinear = 6;
inline constexpr int kInterpolationModeHighQualityBicubic = 7;

inline constexpr int kPixelOffsetModeDefault = 0;
inline constexpr int kPixelOffsetModeHighSpeed = 1;
inline constexpr int kPixelOffsetModeHighQuality = 2;
inline constexpr int kPixelOffsetModeNone = 3;
inline constexpr int kPixelOffsetModeHalf = 4;

// Brushes.
inline constexpr int kBrushTypeSolidColor = 0;
// These numbers equal the kPenType values, so a brush type and a pen's fill type can be compared
// directly.
inline constexpr int kBrushTypeHatchFill = 1;
inline constexpr int kBrushTypeTextureFill = 2;
inline constexpr int kBrushTypePathGradient = 3;
inline constexpr int kBrushTypeLinearGradient = 4;

inline constexpr int kWrapModeTile = 0;
inline constexpr int kWrapModeTileFlipX = 1;
inline constexpr int kWrapModeTileFlipY = 2;
// The flips act as bits: 1 | 2 gives 3, tiles mirrored both ways. Clamp is a separate value, not a
// further flip, and GDI+ refuses it for linear gradient brushes.
inline constexpr int kWrapModeTileFlipXY = 3;
inline constexpr int kWrapModeClamp = 4;

inline constexpr int kLinearGradientModeHorizontal = 0;
inline constexpr int kLinearGradientModeVertical = 1;
// Forward runs from the upper left to the lower right corner, backward from the upper right to the
// lower left.
inline constexpr int kLinearGradientModeForwardDiagonal = 2;
inline constexpr int kLinearGradientModeBackwardDiagonal = 3;

// Pens.
inline constexpr int kLineCapFlat = 0;
inline constexpr int kLineCapSquare = 1;
inline constexpr int kLineCapRound = 2;
inline constexpr int kLineCapTriangle = 3;
inline constexpr int kLineCapNoAnchor = 0x10;
// Anchor caps carry the 0x10 bit, so 0x11 is the anchor counterpart of the square cap, 1. Unlike
// the plain caps, they are drawn wider than the line.
inline constexpr int kLineCapSquareAnchor = 0x11;
inline constexpr int kLineCapRoundAnchor = 0x12;
inline constexpr int kLineCapDiamondAnchor = 0x13;
inline constexpr int kLineCapArrowAnchor = 0x14;
inline constexpr int kLineCapCustom = 0xFF;

inline constexpr int kDashCapFlat = 0;
// The value 1 is skipped because dashes have no square cap; 2 and 3 agree with the line caps of
// the same shape.
inline constexpr int kDashCapRound = 2;
inline constexpr int kDashCapTriangle = 3;

inline constexpr int kLineJoinMiter = 0;
inline constexpr int kLineJoinBevel = 1;
inline constexpr int kLineJoinRound = 2;
// Differs from the plain miter only past the miter limit, where this one falls back to a bevel and
// the plain one cuts the corner off.
inline constexpr int kLineJoinMiterClipped = 3;

inline constexpr int kPenAlignmentCenter = 0;
inline constexpr int kPenAlignmentInset = 1;

inline constexpr int kDashStyleSolid = 0;
inline constexpr int kDashStyleDash = 1;
inline constexpr int kDashStyleDot = 2;
inline constexpr int kDashStyleDashDot = 3;
inline constexpr int kDashStyleDashDotDot = 4;
// Dash lengths in a custom pattern are multiples of the pen width: an entry of 3 with a pen 2 wide
// gives a dash 6 long.
inline constexpr int kDashStyleCustom = 5;

// PenType: GdipPen::get_fill_type.
inline constexpr int kPenTypeSolidColor = 0;
inline constexpr int kPenTypeHatchFill = 1;
inline constexpr int kPenTypeTextureFill = 2;
inline constexpr int kPenTypePathGradient = 3;
inline constexpr int kPenTypeLinearGradient = 4;

// Paths: point types (bytes of a path's type array) and the warp mode.
inline constexpr int kPathPointTypeStart = 0;
inline constexpr int kPathPointTypeLine = 1;
inline constexpr int kPathPointTypeBezier = 3;
// Mask before comparing, since flags share the byte: 0x81 & 0x07 is 1, a line point that also
// closes its figure. Start is 0 and so can't be found by testing a bit.
inline constexpr int kPathPointTypePathTypeMask = 0x07;
inline constexpr int kPathPointTypeDashMode = 0x10;
inline constexpr int kPathPointTypePathMarker = 0x20;
inline constexpr int kPathPointTypeCloseSubpath = 0x80;

inline constexpr int kWarpModePerspective = 0;
inline constexpr int kWarpModeBilinear = 1;

// Text: font styles, string format flags, alignments, trimming, hot-key prefixes, digit
// substitution and driver-string options.
inline constexpr int kFontStyleRegular = 0;
inline constexpr int kFontStyleBold = 1;
inline constexpr int kFontStyleItalic = 2;
// Styles are bits, so bold italic is 1 | 2 and bold underlined would be 1 | 4 = 5.
inline constexpr int kFontStyleBoldItalic = 3;
inline constexpr int kFontStyleUnderline = 4;
inline constexpr int kFontStyleStrikeout = 8;

// These flags combine with a bitwise or: no wrap with no clip is 0x1000 | 0x4000 = 0x5000.
inline constexpr int kStringFormatFlagsDirectionRightToLeft = 0x0001;
inline constexpr int kStringFormatFlagsDirectionVertical = 0x0002;
inline constexpr int kStringFormatFlagsNoFitBlackBox = 0x0004;
inline constexpr int kStringFormatFlagsDisplayFormatControl = 0x0020;
inline constexpr int kStringFormatFlagsNoFontFallback = 0x0400;
// Without this flag, measuring leaves out the spaces at the end of a line, so widths summed piece
// by piece come out short.
inline constexpr int kStringFormatFlagsMeasureTrailingSpaces = 0x0800;
inline constexpr int kStringFormatFlagsNoWrap = 0x1000;
inline constexpr int kStringFormatFlagsLineLimit = 0x2000;
inline constexpr int kStringFormatFlagsNoClip = 0x4000;

inline constexpr int kStringAlignmentNear = 0;
inline constexpr int kStringAlignmentCenter = 1;
// Near and far follow the reading direction: in right-to-left text, far is the left side.
inline constexpr int kStringAlignmentFar = 2;

inline constexpr int kStringTrimmingNone = 0;
inline constexpr int kStringTrimmingCharacter = 1;
inline constexpr int kStringTrimmingWord = 2;
inline constexpr int kStringTrimmingEllipsisCharacter = 3;
inline constexpr int kStringTrimmingEllipsisWord = 4;
// Cuts from the middle and keeps as much of the last path segment as fits.
inline constexpr int kStringTrimmingEllipsisPath = 5;

inline constexpr int kHotkeyPrefixNone = 0;
// For "&File", none draws the ampersand, show underlines the F, and hide drops the ampersand
// without underlining.
inline constexpr int kHotkeyPrefixShow = 1;
inline constexpr int kHotkeyPrefixHide = 2;

inline constexpr int kStringDigitSubstituteUser = 0;
inline constexpr int kStringDigitSubstituteNone = 1;
inline constexpr int kStringDigitSubstituteNational = 2;
inline constexpr int kStringDigitSubstituteTraditional = 3;

// Without this bit the driver-string input is taken as glyph indices instead of characters.
inline constexpr int kDriverStringOptionsCmapLookup = 1;
inline constexpr int kDriverStringOptionsVertical = 2;
inline constexpr int kDriverStringOptionsRealizedAdvance = 4;
inline constexpr int kDriverStringOptionsLimitSubpixel = 8;

// Images: types, rotations, lock modes, pixel formats, encoder value types, property tags.
inline constexpr int kImageTypeUnknown = 0;
inline constexpr int kImageTypeBitmap = 1;
inline constexpr int kImageTypeMetafile = 2;

inline constexpr int kRotateNoneFlipNone = 0;
inline constexpr int kRotate90FlipNone = 1;
inline constexpr int kRotate180FlipNone = 2;
inline constexpr int kRotate270FlipNone = 3;
inline constexpr int kRotateNoneFlipX = 4;
inline constexpr int kRotate90FlipX = 5;
inline constexpr int kRotate180FlipX = 6;
inline constexpr int kRotate270FlipX = 7;
// Rotation comes before the flip, so 16 names share eight values: turning by 180 degrees takes (x,
// y) to (-x, -y), and flipping X then gives (x, -y), a plain Y flip. A switch can't list both
// names of a pair, as duplicate case values don't compile.
inline constexpr int kRotateNoneFlipY = kRotate180FlipX;
inline constexpr int kRotate90FlipY = kRotate270FlipX;
inline constexpr int kRotate180FlipY = kRotateNoneFlipX;
inline constexpr int kRotate270FlipY = kRotate90FlipX;

inline constexpr int kImageLockModeRead = 1;
inline constexpr int kImageLockModeWrite = 2;
// Combines with read or write and means the caller supplies the pixel buffer.
inline constexpr int kImageLockModeUserInputBuf = 4;

// The low byte is the format's index and the next byte its bits per pixel, with flags above:
// 0x30101 is format 1 at 1 bit, and 0x21808 below is format 8 at 0x18 = 24 bits.
inline constexpr int kPixelFormat1bppIndexed = 0x30101;
inline constexpr int kPixelFormat4bppIndexed = 0x30402;
inline constexpr int kPixelFormat8bppIndexed = 0x30803;
inline constexpr int kPixelFormat24bppRgb = 0x21808;
inline constexpr int kPixelFormat32bppRgb = 0x22009;
inline constexpr int kPixelFormat32bppArgb = 0x26200A;
// Colour channels are stored already multiplied by alpha: full red, 255, at alpha 128 is held as
// 128.
inline constexpr int kPixelFormat32bppPArgb = 0xE200B;

inline constexpr int kEncoderParameterValueTypeByte = 1;
inline constexpr int kEncoderParameterValueTypeAscii = 2;
inline constexpr int kEncoderParameterValueTypeShort = 3;
// A long here is 32 bits, and a rational is a pair of them, numerator then denominator.
inline constexpr int kEncoderParameterValueTypeLong = 4;
inline constexpr int kEncoderParameterValueTypeRational = 5;
inline constexpr int kEncoderParameterValueTypeLongRange = 6;
inline constexpr int kEncoderParameterValueTypeUndefined = 7;
inline constexpr int kEncoderParameterValueTypeRationalRange = 8;

// Delays are in hundredths of a second, so 10 means 100 ms.
inline constexpr int kPropertyTagFrameDelay = 0x5100;
// A count of 0 means the animation repeats without end.
inline constexpr int kPropertyTagLoopCount = 0x5101;

inline constexpr const char* kFormatPng = "{B96B3CAF-0728-11D3-9D7B-0000F81EF32E}";
inline constexpr const char* kFormatBmp = "{B96B3CAB-0728-11D3-9D7B-0000F81EF32E}";
inline constexpr const char* kFormatJpeg = "{B96B3CAE-0728-11D3-9D7B-0000F81EF32E}";
inline constexpr const char* kFormatGif = "{B96B3CB0-0728-11D3-9D7B-0000F81EF32E}";
// The format reported by bitmaps built in memory. GDI+ has no encoder for it, so saving needs one
// of the file formats above.
inline constexpr const char* kFormatMemoryBmp = "{B96B3CAA-0728-11D3-9D7B-0000F81EF32E}";
inline constexpr const char* kFrameDimensionTime = "{6AEDBD6D-3FB5-418A-83A6-7F45229DC872}";

}  // namespace bn::gdiplus
