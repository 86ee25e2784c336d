// The layer's named values are GDI+'s own: each checked against the SDK's enumerations
// when the tests are compiled.
// gdiplus.h wants windows.h and objidl.h before it.
// clang-format off
#include <windows.h>
#include <objidl.h>
#include <gdiplus.h>
// clang-format on

#include "gdiplus/constants.h"

namespace bn::gdiplus {

// Each check compares plain ints, the SDK's enumerator being cast, and a mismatch stops the build
// at the line that names the value. No gtest case is registered here, so compiling the file is the
// whole test. The statuses run from 0 for success to 20 in the order listed; flat API calls return
// these numbers, so a shifted value would report the wrong failure.
static_assert(kStatusOk == static_cast<int>(Gdiplus::Ok));
static_assert(kStatusGenericError == static_cast<int>(Gdiplus::GenericError));
static_assert(kStatusInvalidParameter == static_cast<int>(Gdiplus::InvalidParameter));
static_assert(kStatusOutOfMemory == static_cast<int>(Gdiplus::OutOfMemory));
static_assert(kStatusObjectBusy == static_cast<int>(Gdiplus::ObjectBusy));
static_assert(kStatusInsufficientBuffer == static_cast<int>(Gdiplus::InsufficientBuffer));
static_assert(kStatusNotImplemented == static_cast<int>(Gdiplus::NotImplemented));
static_assert(kStatusWin32Error == static_cast<int>(Gdiplus::Win32Error));
static_assert(kStatusWrongState == static_cast<int>(Gdiplus::WrongState));
static_assert(kStatusAborted == static_cast<int>(Gdiplus::Aborted));
static_assert(kStatusFileNotFound == static_cast<int>(Gdiplus::FileNotFound));
static_assert(kStatusValueOverflow == static_cast<int>(Gdiplus::ValueOverflow));
static_assert(kStatusAccessDenied == static_cast<int>(Gdiplus::AccessDenied));
static_assert(kStatusUnknownImageFormat == static_cast<int>(Gdiplus::UnknownImageFormat));
static_assert(kStatusFontFamilyNotFound == static_cast<int>(Gdiplus::FontFamilyNotFound));
static_assert(kStatusFontStyleNotFound == static_cast<int>(Gdiplus::FontStyleNotFound));
static_assert(kStatusNotTrueTypeFont == static_cast<int>(Gdiplus::NotTrueTypeFont));
static_assert(kStatusUnsupportedGdiplusVersion == static_cast<int>(Gdiplus::UnsupportedGdiplusVersion));
static_assert(kStatusGdiplusNotInitialized == static_cast<int>(Gdiplus::GdiplusNotInitialized));
static_assert(kStatusPropertyNotFound == static_cast<int>(Gdiplus::PropertyNotFound));
static_assert(kStatusPropertyNotSupported == static_cast<int>(Gdiplus::PropertyNotSupported));
// Units count from 0 (world) to 6 (millimetre). A wrong number would still be a valid unit and
// would only change the scale: 3 is a point, 1/72 inch, and 5 a document unit, 1/300 inch.
static_assert(kUnitWorld == static_cast<int>(Gdiplus::UnitWorld));
static_assert(kUnitDisplay == static_cast<int>(Gdiplus::UnitDisplay));
static_assert(kUnitPixel == static_cast<int>(Gdiplus::UnitPixel));
static_assert(kUnitPoint == static_cast<int>(Gdiplus::UnitPoint));
static_assert(kUnitInch == static_cast<int>(Gdiplus::UnitInch));
static_assert(kUnitDocument == static_cast<int>(Gdiplus::UnitDocument));
static_assert(kUnitMillimeter == static_cast<int>(Gdiplus::UnitMillimeter));
// Prepend is 0 and append 1. Swapping them reverses the order of two transforms: a move by 10
// followed by a doubling takes 0 to 20, the other way round to 10.
static_assert(kMatrixOrderPrepend == static_cast<int>(Gdiplus::MatrixOrderPrepend));
static_assert(kMatrixOrderAppend == static_cast<int>(Gdiplus::MatrixOrderAppend));
// Region combining runs from 0 to 5. The last two are easily confused: exclude (4) keeps the
// existing region minus the new one, complement (5) the new one minus the existing.
static_assert(kCombineModeReplace == static_cast<int>(Gdiplus::CombineModeReplace));
static_assert(kCombineModeIntersect == static_cast<int>(Gdiplus::CombineModeIntersect));
static_assert(kCombineModeUnion == static_cast<int>(Gdiplus::CombineModeUnion));
static_assert(kCombineModeXor == static_cast<int>(Gdiplus::CombineModeXor));
static_assert(kCombineModeExclude == static_cast<int>(Gdiplus::CombineModeExclude));
static_assert(kCombineModeComplement == static_cast<int>(Gdiplus::CombineModeComplement));
// GDI+ counts fill modes from 0, alternate 0 and winding 1, whereas GDI's ALTERNATE and WINDING
// are 1 and 2. The GDI macros can't stand in for these.
static_assert(kFillModeAlternate == static_cast<int>(Gdiplus::FillModeAlternate));
static_assert(kFillModeWinding == static_cast<int>(Gdiplus::FillModeWinding));
// Flush (0) returns without waiting for the drawing to finish; sync (1) waits for it.
static_assert(kFlushIntentionFlush == static_cast<int>(Gdiplus::FlushIntentionFlush));
static_assert(kFlushIntentionSync == static_cast<int>(Gdiplus::FlushIntentionSync));
// World, page and device are 0, 1 and 2, in the order a point passes through them: the world
// transform leads to page space, the page unit and scale to device pixels.
static_assert(kCoordinateSpaceWorld == static_cast<int>(Gdiplus::CoordinateSpaceWorld));
static_assert(kCoordinateSpacePage == static_cast<int>(Gdiplus::CoordinateSpacePage));
static_assert(kCoordinateSpaceDevice == static_cast<int>(Gdiplus::CoordinateSpaceDevice));
// Source over (0) blends by alpha; source copy (1) overwrites the target, alpha included. With a
// fully transparent colour the first changes nothing and the second erases.
static_assert(kCompositingModeSourceOver == static_cast<int>(Gdiplus::CompositingModeSourceOver));
static_assert(kCompositingModeSourceCopy == static_cast<int>(Gdiplus::CompositingModeSourceCopy));
// Qualities run from 0 to 4. The SDK also has an invalid value of -1, which has no counterpart
// checked here.
static_assert(kCompositingQualityDefault == static_cast<int>(Gdiplus::CompositingQualityDefault));
static_assert(kCompositingQualityHighSpeed == static_cast<int>(Gdiplus::CompositingQualityHighSpeed));
static_assert(kCompositingQualityHighQuality == static_cast<int>(Gdiplus::CompositingQualityHighQuality));
static_assert(kCompositingQualityGammaCorrected == static_cast<int>(Gdiplus::CompositingQualityGammaCorrected));
static_assert(kCompositingQualityAssumeLinear == static_cast<int>(Gdiplus::CompositingQualityAssumeLinear));
// None is 3, not 0: zero means the default. Code that wants antialiasing off has to pass
// kSmoothingModeNone rather than a zeroed variable.
static_assert(kSmoothingModeDefault == static_cast<int>(Gdiplus::SmoothingModeDefault));
static_assert(kSmoothingModeHighSpeed == static_cast<int>(Gdiplus::SmoothingModeHighSpeed));
static_assert(kSmoothingModeHighQuality == static_cast<int>(Gdiplus::SmoothingModeHighQuality));
static_assert(kSmoothingModeNone == static_cast<int>(Gdiplus::SmoothingModeNone));
static_assert(kSmoothingModeAntiAlias == static_cast<int>(Gdiplus::SmoothingModeAntiAlias));
// Hints run from 0 to 5, and the grid-fitted form comes before the unfitted one in both pairs: 1
// and 2 for single-bit text, 3 and 4 for antialiased text. ClearType, 5, has only a grid-fitted
// form.
static_assert(kTextRenderingHintSystemDefault == static_cast<int>(Gdiplus::TextRenderingHintSystemDefault));
static_assert(kTextRenderingHintSingleBitPerPixelGridFit ==
              static_cast<int>(Gdiplus::TextRenderingHintSingleBitPerPixelGridFit));
static_assert(kTextRenderingHintSingleBitPerPixel == static_cast<int>(Gdiplus::TextRenderingHintSingleBitPerPixel));
static_assert(kTextRenderingHintAntiAliasGridFit == static_cast<int>(Gdiplus::TextRenderingHintAntiAliasGridFit));
static_assert(kTextRenderingHintAntiAlias == static_cast<int>(Gdiplus::TextRenderingHintAntiAlias));
static_assert(kTextRenderingHintClearTypeGridFit == static_cast<int>(Gdiplus::TextRenderingHintClearTypeGridFit));
// The eight modes run from 0 to 7. The first three are general quality levels and the rest name a
// filter, so 2 (high quality) is a different request from 7 (high-quality bicubic).
static_assert(kInterpolationModeDefault == static_cast<int>(Gdiplus::InterpolationModeDefault));
static_assert(kInterpolationModeLowQuality == static_cast<int>(Gdiplus::InterpolationModeLowQuality));
static_assert(kInterpolationModeHighQuality == static_cast<int>(Gdiplus::InterpolationModeHighQuality));
static_assert(kInterpolationModeBilinear == static_cast<int>(Gdiplus::InterpolationModeBilinear));
static_assert(kInterpolationModeBicubic == static_cast<int>(Gdiplus::InterpolationModeBicubic));
static_assert(kInterpolationModeNearestNeighbor == static_cast<int>(Gdiplus::InterpolationModeNearestNeighbor));
static_assert(kInterpolationModeHighQualityBilinear == static_cast<int>(Gdiplus::InterpolationModeHighQualityBilinear));
static_assert(kInterpolationModeHighQualityBicubic == static_cast<int>(Gdiplus::InterpolationModeHighQualityBicubic));
// The first four follow the same pattern as the smoothing modes, with none at 3. Half, 4, shifts
// pixel centres by half a pixel, which decides whether edges at whole coordinates fall between
// pixels.
static_assert(kPixelOffsetModeDefault == static_cast<int>(Gdiplus::PixelOffsetModeDefault));
static_assert(kPixelOffsetModeHighSpeed == static_cast<int>(Gdiplus::PixelOffsetModeHighSpeed));
static_assert(kPixelOffsetModeHighQuality == static_cast<int>(Gdiplus::PixelOffsetModeHighQuality));
static_assert(kPixelOffsetModeNone == static_cast<int>(Gdiplus::PixelOffsetModeNone));
static_assert(kPixelOffsetModeHalf == static_cast<int>(Gdiplus::PixelOffsetModeHalf));
// Brush types tell what kind of brush a handle holds, from 0 to 4. Path gradient (3) comes before
// linear gradient (4), so the order can't be guessed from how common they are.
static_assert(kBrushTypeSolidColor == static_cast<int>(Gdiplus::BrushTypeSolidColor));
static_assert(kBrushTypeHatchFill == static_cast<int>(Gdiplus::BrushTypeHatchFill));
static_assert(kBrushTypeTextureFill == static_cast<int>(Gdiplus::BrushTypeTextureFill));
static_assert(kBrushTypePathGradient == static_cast<int>(Gdiplus::BrushTypePathGradient));
static_assert(kBrushTypeLinearGradient == static_cast<int>(Gdiplus::BrushTypeLinearGradient));
// The flips act as bits: X is 1, Y is 2 and both together 3. Clamp, 4, stands apart: it doesn't
// tile at all.
static_assert(kWrapModeTile == static_cast<int>(Gdiplus::WrapModeTile));
static_assert(kWrapModeTileFlipX == static_cast<int>(Gdiplus::WrapModeTileFlipX));
static_assert(kWrapModeTileFlipY == static_cast<int>(Gdiplus::WrapModeTileFlipY));
static_assert(kWrapModeTileFlipXY == static_cast<int>(Gdiplus::WrapModeTileFlipXY));
static_assert(kWrapModeClamp == static_cast<int>(Gdiplus::WrapModeClamp));
// Directions run from 0 to 3. Forward diagonal goes from top left to bottom right, backward
// diagonal from top right to bottom left.
static_assert(kLinearGradientModeHorizontal == static_cast<int>(Gdiplus::LinearGradientModeHorizontal));
static_assert(kLinearGradientModeVertical == static_cast<int>(Gdiplus::LinearGradientModeVertical));
static_assert(kLinearGradientModeForwardDiagonal == static_cast<int>(Gdiplus::LinearGradientModeForwardDiagonal));
static_assert(kLinearGradientModeBackwardDiagonal == static_cast<int>(Gdiplus::LinearGradientModeBackwardDiagonal));
// Plain caps are 0 to 3, anchors start at 0x10 and custom is 0xFF, so the high four bits separate
// the groups: 0x12 is a round anchor, 0x02 a round cap. The gaps mean that these can't be numbered
// by position.
static_assert(kLineCapFlat == static_cast<int>(Gdiplus::LineCapFlat));
static_assert(kLineCapSquare == static_cast<int>(Gdiplus::LineCapSquare));
static_assert(kLineCapRound == static_cast<int>(Gdiplus::LineCapRound));
static_assert(kLineCapTriangle == static_cast<int>(Gdiplus::LineCapTriangle));
static_assert(kLineCapNoAnchor == static_cast<int>(Gdiplus::LineCapNoAnchor));
static_assert(kLineCapSquareAnchor == static_cast<int>(Gdiplus::LineCapSquareAnchor));
static_assert(kLineCapRoundAnchor == static_cast<int>(Gdiplus::LineCapRoundAnchor));
static_assert(kLineCapDiamondAnchor == static_cast<int>(Gdiplus::LineCapDiamondAnchor));
static_assert(kLineCapArrowAnchor == static_cast<int>(Gdiplus::LineCapArrowAnchor));
static_assert(kLineCapCustom == static_cast<int>(Gdiplus::LineCapCustom));
// Dash caps reuse the line cap numbers but have no square one, so they go 0, 2, 3. Numbering them
// in sequence would make round 1, which is no dash cap.
static_assert(kDashCapFlat == static_cast<int>(Gdiplus::DashCapFlat));
static_assert(kDashCapRound == static_cast<int>(Gdiplus::DashCapRound));
static_assert(kDashCapTriangle == static_cast<int>(Gdiplus::DashCapTriangle));
// Joins run from 0 to 3. Miter (0) and clipped miter (3) differ only past the miter limit, where
// the first is bevelled and the second cut short.
static_assert(kLineJoinMiter == static_cast<int>(Gdiplus::LineJoinMiter));
static_assert(kLineJoinBevel == static_cast<int>(Gdiplus::LineJoinBevel));
static_assert(kLineJoinRound == static_cast<int>(Gdiplus::LineJoinRound));
static_assert(kLineJoinMiterClipped == static_cast<int>(Gdiplus::LineJoinMiterClipped));
// Centre (0) puts half of the pen's width on each side of the line; inset (1) draws the whole
// width inside a closed shape. A 4-pixel pen reaches 2 pixels outside in the first case and none
// in the second.
static_assert(kPenAlignmentCenter == static_cast<int>(Gdiplus::PenAlignmentCenter));
static_assert(kPenAlignmentInset == static_cast<int>(Gdiplus::PenAlignmentInset));
// Styles run from 0 to 5. Custom, 5, means that the pen carries its own dash array instead of a
// built-in pattern.
static_assert(kDashStyleSolid == static_cast<int>(Gdiplus::DashStyleSolid));
static_assert(kDashStyleDash == static_cast<int>(Gdiplus::DashStyleDash));
static_assert(kDashStyleDot == static_cast<int>(Gdiplus::DashStyleDot));
static_assert(kDashStyleDashDot == static_cast<int>(Gdiplus::DashStyleDashDot));
static_assert(kDashStyleDashDotDot == static_cast<int>(Gdiplus::DashStyleDashDotDot));
static_assert(kDashStyleCustom == static_cast<int>(Gdiplus::DashStyleCustom));
// Pen types have the same numbers as the brush types above, 0 to 4, because they name the kind of
// fill that the pen draws with.
static_assert(kPenTypeSolidColor == static_cast<int>(Gdiplus::PenTypeSolidColor));
static_assert(kPenTypeHatchFill == static_cast<int>(Gdiplus::PenTypeHatchFill));
static_assert(kPenTypeTextureFill == static_cast<int>(Gdiplus::PenTypeTextureFill));
static_assert(kPenTypePathGradient == static_cast<int>(Gdiplus::PenTypePathGradient));
static_assert(kPenTypeLinearGradient == static_cast<int>(Gdiplus::PenTypeLinearGradient));
static_assert(kPathPointTypeStart == static_cast<int>(Gdiplus::PathPointTypeStart));
static_assert(kPathPointTypeLine == static_cast<int>(Gdiplus::PathPointTypeLine));
static_assert(kPathPointTypeBezier == static_cast<int>(Gdiplus::PathPointTypeBezier));
// The mask, 7, removes the flags (dash mode 0x10, marker 0x20, close 0x80). A byte of 0x83 is
// therefore a Bezier point (0x83 & 7 = 3) that also closes its figure; comparing it unmasked with
// 3 would miss it.
static_assert(kPathPointTypePathTypeMask == static_cast<int>(Gdiplus::PathPointTypePathTypeMask));
static_assert(kPathPointTypeDashMode == static_cast<int>(Gdiplus::PathPointTypePathDashMode));  // mingw-w64 spelling
static_assert(kPathPointTypePathMarker == static_cast<int>(Gdiplus::PathPointTypePathMarker));
static_assert(kPathPointTypeCloseSubpath == static_cast<int>(Gdiplus::PathPointTypeCloseSubpath));
// Perspective is 0 and so is what a zeroed argument selects; bilinear is 1.
static_assert(kWarpModePerspective == static_cast<int>(Gdiplus::WarpModePerspective));
static_assert(kWarpModeBilinear == static_cast<int>(Gdiplus::WarpModeBilinear));
// Styles are bits: bold 1, italic 2, underline 4, strikeout 8. Bold italic is simply 1 | 2 = 3,
// and bold underlined, which has no name of its own, is 5. Regular is 0, so it can't be tested for
// with &.
static_assert(kFontStyleRegular == static_cast<int>(Gdiplus::FontStyleRegular));
static_assert(kFontStyleBold == static_cast<int>(Gdiplus::FontStyleBold));
static_assert(kFontStyleItalic == static_cast<int>(Gdiplus::FontStyleItalic));
static_assert(kFontStyleBoldItalic == static_cast<int>(Gdiplus::FontStyleBoldItalic));
static_assert(kFontStyleUnderline == static_cast<int>(Gdiplus::FontStyleUnderline));
static_assert(kFontStyleStrikeout == static_cast<int>(Gdiplus::FontStyleStrikeout));
// Each of these flags is a single bit, to be joined with |, but the bits are not contiguous: 1, 2
// and 4 are followed by 0x20, and then by 0x400 up to 0x4000. For example, no wrap with no clip is
// 0x1000 | 0x4000 = 0x5000.
static_assert(kStringFormatFlagsDirectionRightToLeft ==
              static_cast<int>(Gdiplus::StringFormatFlagsDirectionRightToLeft));
static_assert(kStringFormatFlagsDirectionVertical == static_cast<int>(Gdiplus::StringFormatFlagsDirectionVertical));
static_assert(kStringFormatFlagsNoFitBlackBox == static_cast<int>(Gdiplus::StringFormatFlagsNoFitBlackBox));
static_assert(kStringFormatFlagsDisplayFormatControl ==
              static_cast<int>(Gdiplus::StringFormatFlagsDisplayFormatControl));
static_assert(kStringFormatFlagsNoFontFallback == static_cast<int>(Gdiplus::StringFormatFlagsNoFontFallback));
static_assert(kStringFormatFlagsMeasureTrailingSpaces ==
              static_cast<int>(Gdiplus::StringFormatFlagsMeasureTrailingSpaces));
static_assert(kStringFormatFlagsNoWrap == static_cast<int>(Gdiplus::StringFormatFlagsNoWrap));
static_assert(kStringFormatFlagsLineLimit == static_cast<int>(Gdiplus::StringFormatFlagsLineLimit));
static_assert(kStringFormatFlagsNoClip == static_cast<int>(Gdiplus::StringFormatFlagsNoClip));
// Near, centre and far are 0, 1 and 2 and follow the reading direction: in right-to-left text near
// is the right edge, so near must not be read as left.
static_assert(kStringAlignmentNear == static_cast<int>(Gdiplus::StringAlignmentNear));
static_assert(kStringAlignmentCenter == static_cast<int>(Gdiplus::StringAlignmentCenter));
static_assert(kStringAlignmentFar == static_cast<int>(Gdiplus::StringAlignmentFar));
// Trimming runs from 0 to 5: first without an ellipsis (1 and 2), then with one (3 to 5). The path
// form puts the ellipsis in the middle, so that the end of a path stays visible.
static_assert(kStringTrimmingNone == static_cast<int>(Gdiplus::StringTrimmingNone));
static_assert(kStringTrimmingCharacter == static_cast<int>(Gdiplus::StringTrimmingCharacter));
static_assert(kStringTrimmingWord == static_cast<int>(Gdiplus::StringTrimmingWord));
static_assert(kStringTrimmingEllipsisCharacter == static_cast<int>(Gdiplus::StringTrimmingEllipsisCharacter));
static_assert(kStringTrimmingEllipsisWord == static_cast<int>(Gdiplus::StringTrimmingEllipsisWord));
static_assert(kStringTrimmingEllipsisPath == static_cast<int>(Gdiplus::StringTrimmingEllipsisPath));
// None (0) draws an ampersand as it is, show (1) underlines the character after it, and hide (2)
// drops the ampersand without underlining.
static_assert(kHotkeyPrefixNone == static_cast<int>(Gdiplus::HotkeyPrefixNone));
static_assert(kHotkeyPrefixShow == static_cast<int>(Gdiplus::HotkeyPrefixShow));
static_assert(kHotkeyPrefixHide == static_cast<int>(Gdiplus::HotkeyPrefixHide));
// Zero means the user's locale settings, not the absence of substitution, which is 1.
static_assert(kStringDigitSubstituteUser == static_cast<int>(Gdiplus::StringDigitSubstituteUser));
static_assert(kStringDigitSubstituteNone == static_cast<int>(Gdiplus::StringDigitSubstituteNone));
static_assert(kStringDigitSubstituteNational == static_cast<int>(Gdiplus::StringDigitSubstituteNational));
static_assert(kStringDigitSubstituteTraditional == static_cast<int>(Gdiplus::StringDigitSubstituteTraditional));
// Bits again: 1, 2, 4 and 8. Without the first, the input to the driver string calls is taken as
// glyph indices instead of characters, so a wrong value there would draw unrelated glyphs.
static_assert(kDriverStringOptionsCmapLookup == static_cast<int>(Gdiplus::DriverStringOptionsCmapLookup));
static_assert(kDriverStringOptionsVertical == static_cast<int>(Gdiplus::DriverStringOptionsVertical));
static_assert(kDriverStringOptionsRealizedAdvance == static_cast<int>(Gdiplus::DriverStringOptionsRealizedAdvance));
static_assert(kDriverStringOptionsLimitSubpixel == static_cast<int>(Gdiplus::DriverStringOptionsLimitSubpixel));
// Unknown is 0, so a zeroed result doesn't pass for a bitmap (1) or a metafile (2).
static_assert(kImageTypeUnknown == static_cast<int>(Gdiplus::ImageTypeUnknown));
static_assert(kImageTypeBitmap == static_cast<int>(Gdiplus::ImageTypeBitmap));
static_assert(kImageTypeMetafile == static_cast<int>(Gdiplus::ImageTypeMetafile));
// Sixteen names exist for only eight results, because a flip along Y equals a flip along X plus a
// half turn. Rotations without a flip are 0 to 3, and those with an X flip 4 to 7.
static_assert(kRotateNoneFlipNone == static_cast<int>(Gdiplus::RotateNoneFlipNone));
static_assert(kRotate90FlipNone == static_cast<int>(Gdiplus::Rotate90FlipNone));
static_assert(kRotate180FlipNone == static_cast<int>(Gdiplus::Rotate180FlipNone));
static_assert(kRotate270FlipNone == static_cast<int>(Gdiplus::Rotate270FlipNone));
static_assert(kRotateNoneFlipX == static_cast<int>(Gdiplus::RotateNoneFlipX));
static_assert(kRotate90FlipX == static_cast<int>(Gdiplus::Rotate90FlipX));
static_assert(kRotate180FlipX == static_cast<int>(Gdiplus::Rotate180FlipX));
static_assert(kRotate270FlipX == static_cast<int>(Gdiplus::Rotate270FlipX));
// The Y names repeat the numbers of the X group: none with Y is 6, the same as 180 with X, and
// then come 7, 4 and 5. A switch that lists both names of a pair would not compile for its
// duplicate case.
static_assert(kRotateNoneFlipY == static_cast<int>(Gdiplus::RotateNoneFlipY));
static_assert(kRotate90FlipY == static_cast<int>(Gdiplus::Rotate90FlipY));
static_assert(kRotate180FlipY == static_cast<int>(Gdiplus::Rotate180FlipY));
static_assert(kRotate270FlipY == static_cast<int>(Gdiplus::Rotate270FlipY));
// Lock modes are bits: reading and writing together is 1 | 2 = 3. The third, 4, says that the
// caller supplies the pixel buffer.
static_assert(kImageLockModeRead == static_cast<int>(Gdiplus::ImageLockModeRead));
static_assert(kImageLockModeWrite == static_cast<int>(Gdiplus::ImageLockModeWrite));
static_assert(kImageLockModeUserInputBuf == static_cast<int>(Gdiplus::ImageLockModeUserInputBuf));
// The SDK defines pixel formats as macros, so they can't carry the Gdiplus:: prefix. Each number
// packs an index in the low byte, the bits per pixel in the next and flags above: 24bpp RGB is 8 |
// 24 << 8 | 0x20000 = 0x21808.
static_assert(kPixelFormat1bppIndexed == static_cast<int>(PixelFormat1bppIndexed));
static_assert(kPixelFormat4bppIndexed == static_cast<int>(PixelFormat4bppIndexed));
static_assert(kPixelFormat8bppIndexed == static_cast<int>(PixelFormat8bppIndexed));
static_assert(kPixelFormat24bppRgb == static_cast<int>(PixelFormat24bppRGB));
static_assert(kPixelFormat32bppRgb == static_cast<int>(PixelFormat32bppRGB));
// Plain and premultiplied ARGB have the same depth and differ in index and flags (0x26200A and
// 0xE200B). Mixing them up gives wrong colours wherever alpha is below 255.
static_assert(kPixelFormat32bppArgb == static_cast<int>(PixelFormat32bppARGB));
static_assert(kPixelFormat32bppPArgb == static_cast<int>(PixelFormat32bppPARGB));
// These types start at 1, not 0, and decide how the bytes behind a value pointer are read: a short
// (3) takes two bytes, a long (4) four, and a rational (5) two longs.
static_assert(kEncoderParameterValueTypeByte == static_cast<int>(Gdiplus::EncoderParameterValueTypeByte));
static_assert(kEncoderParameterValueTypeAscii == static_cast<int>(Gdiplus::EncoderParameterValueTypeASCII));
static_assert(kEncoderParameterValueTypeShort == static_cast<int>(Gdiplus::EncoderParameterValueTypeShort));
static_assert(kEncoderParameterValueTypeLong == static_cast<int>(Gdiplus::EncoderParameterValueTypeLong));
static_assert(kEncoderParameterValueTypeRational == static_cast<int>(Gdiplus::EncoderParameterValueTypeRational));
static_assert(kEncoderParameterValueTypeLongRange == static_cast<int>(Gdiplus::EncoderParameterValueTypeLongRange));
// Undefined, 7, stands between the two range types, so rational range is 8 and not the neighbour
// of long range, 6.
static_assert(kEncoderParameterValueTypeUndefined == static_cast<int>(Gdiplus::EncoderParameterValueTypeUndefined));
static_assert(kEncoderParameterValueTypeRationalRange ==
              static_cast<int>(Gdiplus::EncoderParameterValueTypeRationalRange));
// Property tags are macros as well, hence unqualified. These two carry an animated GIF's timing:
// the delays, in hundredths of a second with one entry per frame, and the number of repeats, where
// 0 means endless.
static_assert(kPropertyTagFrameDelay == static_cast<int>(PropertyTagFrameDelay));
static_assert(kPropertyTagLoopCount == static_cast<int>(PropertyTagLoopCount));

}  // namespace bn::gdiplus
