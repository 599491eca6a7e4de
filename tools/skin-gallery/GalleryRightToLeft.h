// The gallery's right-to-left window: a menu bar whose entries start at the right edge,
// with drop-downs drawn mirrored (check marks and pictures at the right, captions
// right-aligned beside them, shortcut texts at the left) and a sub-menu, so that the
// skin's right-to-left menu drawing can be seen and driven with the arrow keys.
#pragma once

class TForm;
class TImageList;

// Opens the window (owned by owner), its menu's pictures from images.
TForm* ShowGalleryRightToLeftWindow(TForm& owner, TImageList* images);
