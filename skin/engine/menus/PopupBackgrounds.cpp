#include "skin/engine/menus/PopupBackgrounds.h"

#include "skin/ElementFrame.h"
#include "skin/SkinData.h"

#include <algorithm>

namespace {
constexpr std::size_t kKept = 6;  // a program's menus come in a few sizes
}

std::shared_ptr<const TCountedBitmap> TPopupBackgrounds::Get(const TSkinData& skin, int width, int height,
                                                             TDisplayScale scale, TDisplayScale edgeScale)
{
    const auto& element = skin.Elements().MenuBackground;
    if (skin.Empty() || !element || element->Image.Empty() || width <= 0 || height <= 0)
        return nullptr;
    for (const TEntry& entry : FEntries)
        if (entry.Skin == &skin && entry.Width == width && entry.Height == height && entry.Dpi == scale.Dpi &&
            entry.EdgeDpi == edgeScale.Dpi)
            return entry.Picture;
    auto picture = std::make_shared<TCountedBitmap>();
    picture->SetSize(width, height);
    HDC dc = picture->Canvas()->Handle();
    const TSkinMargins& m = element->Margins;
    const bool tile = element->Tile != 0;
    if (edgeScale.Dpi == scale.Dpi) {
        DrawElementFrame(dc, {0, 0, width, height}, ElementPicture(*element, scale), tile, false, {1, 1, false}, m);
    } else {
        // The platform's border band does not follow the window's scale (Wine keeps it at
        // 3 pixels): the inside is drawn at the window's scale, placed so that its own
        // edges fall under the edges drawn at the border's scale, which then cover them.
        // Items copy their background from here, so none shows a piece of an edge.
        const TSkinMargins edge{edgeScale.Scale(m.Left), edgeScale.Scale(m.Top), edgeScale.Scale(m.Right),
                                edgeScale.Scale(m.Bottom)};
        const TSkinMargins inner{scale.Scale(m.Left), scale.Scale(m.Top), scale.Scale(m.Right), scale.Scale(m.Bottom)};
        const RECT inside{edge.Left - inner.Left, edge.Top - inner.Top, width - edge.Right + inner.Right,
                          height - edge.Bottom + inner.Bottom};
        DrawElementFrame(dc, inside, ElementPicture(*element, scale), tile, false, {1, 1, false}, m);
        DrawElementEdges(dc, {0, 0, width, height}, ElementPicture(*element, edgeScale), {1, 1, false}, m);
    }
    if (FEntries.size() >= kKept)
        FEntries.erase(FEntries.begin());
    FEntries.push_back({&skin, width, height, scale.Dpi, edgeScale.Dpi, picture});
    return picture;
}

void TPopupBackgrounds::Forget(const TSkinData* skin)
{
    FEntries.erase(std::remove_if(FEntries.begin(), FEntries.end(), [&](const TEntry& e) { return e.Skin == skin; }),
                   FEntries.end());
}
