// The pictures of the main window's tool bars, drawn in code: five 47 × 37 pictures
// (preview, snapshot, record, settings, about) and the playback bar's 16 × 16 ones.
// Magenta is transparent. Each is drawn for 100% (factor 1) or at twice the size
// (factor 2), the same shapes with twice the detail, for displays at 175% and above.
#pragma once

#include "framework/Bitmap.h"

#include <memory>

std::unique_ptr<TBitmap> ToolbarPicture(int index, int factor = 1);
std::unique_ptr<TBitmap> PlaybackPicture(int index, int factor = 1);
// The picture of a disabled button: the picture in washed-out grey, ground kept.
std::unique_ptr<TBitmap> DisabledPicture(const TBitmap& picture);
