// The window properties keep the names other code and earlier releases know them by: each
// is spelled here once, and everywhere else read through skin/properties.h.
#include <gtest/gtest.h>

#include <string>
#include <utility>

#include "skin/properties.h"

namespace bn::skin {
namespace {

TEST(Properties, KeepTheirNames) {
  const std::pair<const char*, const char*> names[] = {
      {kRecordIndexProperty, "Hw_lbID"},     {kOwnerIndexProperty, "Hw_FuID"},
      {kReplacedProcProperty, "Hw_hProc"},   {kGenericIndexProperty, "Kj_lbID"},
      {kGenericOwnerProperty, "Kj_FuID"},    {kGenericProcProperty, "Kj_hProc"},
      {kColourBrushProperty, "Kj_dxjb"},     {kColourBitmapProperty, "Kj_wtjb"},
      {kTextColourProperty, "Kj_Ztys"},      {kCanvasBitmapProperty, "Ck_wtjbdx"},
      {kCanvasOriginalProperty, "Ck_Ycjdx"}, {kMenuBarProperty, "Ck_cdjb"},
      {kPanelIndexProperty, "Wxk_LBID"},     {kPanelProcProperty, "Wxk_hProc"},
      {kPanelCacheProperty, "Wxk_Cj"},       {kPanelHostProperty, "Wxk_Zpf"},
      {kPanelAncestorProperty, "Mb_zpf"},    {kCoveredControlProperty, "Mngd_zct"},
      {kShadowOwnerProperty, "Yyck_Glck"},   {kShadowSidesProperty, "Yyck_yyWz"},
      {kShadowDepthProperty, "Yyck_yysd"},   {kShadowColourProperty, "Yyck_yyys"},
      {kShadowAlphaProperty, "Yyck_Tmd"}};
  for (const auto& [name, spelled] : names) EXPECT_EQ(std::string(name), spelled);
}

}  // namespace
}  // namespace bn::skin
