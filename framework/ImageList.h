// TImageList: pictures of one size (Width x Height) kept in a system image list, for
// tool bars and menus. Pictures are added from bitmaps, with a mask colour made
// transparent (AddMasked). Linked tool bars hear OnChange.
// Display scale: the list keeps the pictures it was given, drawn for 100%, and optionally
// a maker of the same pictures drawn at twice the size, called the first time the list is
// at 175% or more (a start at 100% draws none of them). Its form's ChangeScale sizes the
// list for the form's resolution and puts the pictures in again: the double ones at 175%
// and above, the 100% ones below, stretched to the size where it is not theirs. Pictures
// added later are given at 100% too.
#pragma once
#include "framework/Bitmap.h"
#include "framework/Component.h"
#include "framework/DisplayScale.h"
#include "framework/Handles.h"

#include <functional>
#include <memory>
#include <vector>

// Draws a list's pictures at twice their size, when the list first needs them.
using TDoubleSizeMaker = std::function<std::unique_ptr<TBitmap>()>;

class TImageList : public TComponent {
    KIVORA_CLASS(TImageList, TComponent)
public:
    explicit TImageList(TComponent* owner);
    int Width() const { return FWidth; }
    int Height() const { return FHeight; }
    // Changing the size empties the list.
    void SetWidth(int width);
    void SetHeight(int height);
    int Count() const;
    HIMAGELIST Handle();
    // Adds the picture (split into Width-wide pictures when wider); answers the first index.
    // `doubleSize`, when given, draws the same picture at twice the size.
    int Add(const TBitmap& image, TDoubleSizeMaker doubleSize = {});
    int AddMasked(const TBitmap& image, TColor maskColor, TDoubleSizeMaker doubleSize = {});
    void Clear();
    void Draw(TCanvas& canvas, int x, int y, int index, bool enabled = true);
    // The resolution the list's pictures are sized for (96 until its form is scaled).
    int PixelsPerInch() const { return FPixelsPerInch; }
    void ChangeScale(int toDpi, int fromDpi);

    TNotifyEvent OnChange;

private:
    struct TSource {
        std::shared_ptr<TBitmap> Picture, DoubleSize;
        TDoubleSizeMaker MakeDoubleSize;  // until DoubleSize is drawn
        bool Masked;
        TColor Mask;
    };
    void Recreate();
    int Put(TSource& source);
    int FWidth = 16, FHeight = 16;
    int FDesignWidth = 16, FDesignHeight = 16;
    int FPixelsPerInch = kDesignDpi;
    std::vector<TSource> FSources;
    TImageListHandle FHandle;
};
