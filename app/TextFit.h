// Whether every control's text fits the control, measured in the running program with the
// control's own font (what it draws with at the window's resolution): for the display-scale
// tests, where a font that grows while its control does not shows as cut or overlapping
// text. Linked into the test build of Kivora (its control point answers it) and into tests
// that make windows themselves; not into Kivora.
#pragma once

#include "framework/WinControl.h"

#include <string>

// The controls on `root` and below whose caption does not fit the room the control gives
// it — buttons, check boxes, radio buttons, labels, group boxes, panels and the shown row
// of combo boxes — one line each ("Name 'text' needs WxH, has WxH"); empty when all fit.
std::wstring TextOverflows(TWinControl& root);
