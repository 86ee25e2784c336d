// The whole GDI+ object layer.
#pragma once

#include "gdiplus/brush.h"
#include "gdiplus/graphics.h"
#include "gdiplus/image.h"
#include "gdiplus/object.h"
#include "gdiplus/pen_path.h"
#include "gdiplus/region_matrix.h"
#include "gdiplus/text.h"
