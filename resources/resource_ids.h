#pragma once
// Resource ids shared by the resource scripts and the code.
#define IDI_APP_ICON 129

// Embedded data files (RCDATA).
#define IDR_MAIN_DATABASE 201
#define IDR_SKIN_ARCHIVE 202

// Pictures of the main window (RCDATA).
#define IDR_MAIN_SKIN_PICTURE 210    // 1024 x 768 JPEG, the window's skin
#define IDR_SKIN_BUTTON_PICTURE 211  // 26 x 18 PNG, the title-bar button "换皮肤"
#define IDR_SKIN_TICK_PICTURE 212    // 22 x 22 PNG, the skin window's tick on the current skin
// The navigation bar's items, PNG, in the bar's order: 宝宝取名, 姓名评测, 自选列表 (256 x 256),
// 组合模式, 诗词模式, 取英文名, 取小名, 生辰八字, 万年历 (256 x 256); the others 128 x 128.
#define IDR_NAV_PICTURE_1 221
#define IDR_NAV_PICTURE_2 222
#define IDR_NAV_PICTURE_3 223
#define IDR_NAV_PICTURE_4 224
#define IDR_NAV_PICTURE_5 225
#define IDR_NAV_PICTURE_6 226
#define IDR_NAV_PICTURE_7 227
#define IDR_NAV_PICTURE_8 228
#define IDR_NAV_PICTURE_9 229
