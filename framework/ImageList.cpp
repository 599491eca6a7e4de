/*
 * Keeps a system image list sized for the list's resolution, along with every source picture added
 * since the size was last set, so the pictures can be put in again. Handle creates the list on
 * first use through Recreate. Add and AddMasked store a source, and Put sizes it and appends it.
 * ChangeScale scales the design size, recreates the list and puts each source back, while SetWidth
 * and SetHeight drop the sources and leave the list empty.
 */
#include "framework/ImageList.h"
#include "framework/DeviceContext.h"
#include "framework/Exceptions.h"

#include <algorithm>
#include <utility>

const TClassInfo& TImageList::StaticClass()
{
    static const TClassInfo info(L"TImageList", &TComponent::StaticClass(), {
        IntProp(L"Width", &TImageList::Width, &TImageList::SetWidth),
        IntProp(L"Height", &TImageList::Height, &TImageList::SetHeight),
        IntProp(L"Count", &TImageList::Count),
    });
    return info;
}

TImageList::TImageList(TComponent* owner) : TComponent(owner) {}

void TImageList::Recreate()
{
    // Replacing the holder destroys the old list; the new one starts empty.
    FHandle.reset(ImageList_Create(FWidth, FHeight, ILC_COLOR32 | ILC_MASK, 4, 4));
    if (!FHandle)
        RaiseLastOSError(L"Cannot create an image list");
    OnChange(this);
}

HIMAGELIST TImageList::Handle()
{
    if (!FHandle)
        Recreate();
    return FHandle.get();
}

void TImageList::SetWidth(int width)
{
    if (width != FWidth) {
        FWidth = width;
        // The design width is the new width unscaled from the current resolution, so a later
        // ChangeScale scales from it.
        FDesignWidth = TDisplayScale{FPixelsPerInch}.Unscale(width);
        // The stored pictures were made for the old size, so they are dropped and the list stays
        // empty.
        FSources.clear();
        Recreate();
    }
}

void TImageList::SetHeight(int height)
{
    if (height != FHeight) {
        FHeight = height;
        FDesignHeight = TDisplayScale{FPixelsPerInch}.Unscale(height);
        FSources.clear();
        Recreate();
    }
}

void TImageList::ChangeScale(int toDpi, int)
{
    if (toDpi == FPixelsPerInch)
        return;
    FPixelsPerInch = toDpi;
    const TDisplayScale scale{toDpi};
    FWidth = scale.Scale(FDesignWidth);
    FHeight = scale.Scale(FDesignHeight);
    Recreate();
    // Sources go back in the order they were added, so indices stay the same as long as each
    // source gives the same number of pictures.
    for (TSource& source : FSources)
        Put(source);
}

int TImageList::Count() const
{
    // Without a handle this answers 0 and creates no list.
    return FHandle ? ImageList_GetImageCount(FHandle.get()) : 0;
}

namespace {

std::shared_ptr<TBitmap> CopyOf(const TBitmap& image)
{
    auto copy = std::make_shared<TBitmap>();
    copy->Assign(image);
    return copy;
}

} // namespace

// The picture for the list's resolution: the double one at 175% and above, the 100% one
// otherwise, as it is when it has the list's size, else stretched to it (nearest pixels,
// so the mask colour stays exact). A strip keeps its number of pictures.
int TImageList::Put(TSource& source)
{
    const TDisplayScale scale{FPixelsPerInch};
    // std::exchange empties the maker, so it runs at most once. Its picture stays in DoubleSize
    // for later scale changes, and a null result leaves the 100% picture in use.
    if (scale.PrefersDoubleArt() && source.MakeDoubleSize)
        source.DoubleSize = std::exchange(source.MakeDoubleSize, {})();
    const bool useDouble = source.DoubleSize && scale.PrefersDoubleArt();
    const TBitmap& picture = useDouble ? *source.DoubleSize : *source.Picture;
    const int designWidth = std::max(1, useDouble ? 2 * FDesignWidth : FDesignWidth);
    // For example, a 64-wide strip with a design width of 16 holds 4 pictures, and 128-wide double
    // art against 32 also holds 4. The max(1, …) keeps a narrow picture as one.
    const int count = std::max(1, picture.Width() / designWidth);
    TBitmap sized;  // a section that no device context holds
    if (scale.IsDesign() && !useDouble) {
        sized.Assign(picture);
    } else {
        sized.SetPixelFormat(pf24bit);
        sized.SetSize(count * FWidth, FHeight);
        TBitmap from;
        from.Assign(picture);
        HDC dc = sized.Canvas()->Handle();
        SetStretchBltMode(dc, COLORONCOLOR);
        TMemoryDC fromDC(CreateCompatibleDC(dc));
        // This is declared after fromDC, so it is destroyed first: the bitmap is selected out
        // before the memory DC is deleted.
        TSelectObject selected(fromDC.get(), from.Handle());
        StretchBlt(dc, 0, 0, sized.Width(), sized.Height(), fromDC.get(), 0, 0, picture.Width(), picture.Height(),
                   SRCCOPY);
        GdiFlush();
    }
    TBitmap copy;
    copy.Assign(sized);
    // The list splits a wide bitmap into Width-wide pictures and returns the first one's index, or
    // -1 when adding fails.
    const int index = source.Masked ? ImageList_AddMasked(Handle(), copy.Handle(), ColorToRGB(source.Mask))
                                    : ImageList_Add(Handle(), copy.Handle(), nullptr);
    OnChange(this);
    return index;
}

int TImageList::Add(const TBitmap& image, TDoubleSizeMaker doubleSize)
{
    // The source is stored before Put, so ChangeScale can put the picture in again.
    FSources.push_back({CopyOf(image), nullptr, std::move(doubleSize), false, clNone});
    return Put(FSources.back());
}

int TImageList::AddMasked(const TBitmap& image, TColor maskColor, TDoubleSizeMaker doubleSize)
{
    FSources.push_back({CopyOf(image), nullptr, std::move(doubleSize), true, maskColor});
    return Put(FSources.back());
}

void TImageList::Clear()
{
    FSources.clear();
    if (FHandle)
        ImageList_RemoveAll(FHandle.get());
    OnChange(this);
}

void TImageList::Draw(TCanvas& canvas, int x, int y, int index, bool enabled)
{
    ImageList_DrawEx(Handle(), index, canvas.Handle(), x, y, 0, 0, CLR_NONE, CLR_NONE,
                     enabled ? ILD_TRANSPARENT : ILD_TRANSPARENT | ILD_BLEND50);
}
