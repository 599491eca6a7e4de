// TBiDiMode: the reading order of a control's or a menu's text — left to right, or right
// to left (Arabic, Hebrew), which mirrors its layout.
#pragma once
#include "framework/Properties.h"

enum TBiDiMode { bdLeftToRight, bdRightToLeft };
KIVORA_ENUM_NAMES(TBiDiMode, L"bdLeftToRight", L"bdRightToLeft")
