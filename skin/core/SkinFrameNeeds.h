// What a skin must hold before a window's frame is drawn from it. The skinned frame takes
// the window's own caption away, so a skin without the pictures of the title strip and the
// borders, or of a caption button the window offers, would leave a window without a title
// or without a way to close it: such a window keeps the platform's frame instead (its
// controls and menus are still skinned). The skin component and the skin tool both ask
// here, so the tool tells an author what the engine will do.
#pragma once

#include "skin/core/SkinElements.h"

#include <algorithm>
#include <initializer_list>

// The caption buttons a window offers (its system menu gives it a close button).
struct TCaptionButtonNeeds {
    bool Close = true, Minimize = false, Maximize = false;
};

namespace skinframe {

template <class TPicture>
bool HasStateFrames(const TDataSkinBorderOf<TPicture>& border, bool stacked)
{
    const int size = stacked ? border.Image.Height() : border.Image.Width();
    return !border.Image.Empty() && size / std::max(border.FrameCount, 1) > 0;
}

template <class TElements>
bool HasButtonPicture(const TElements& skin, std::initializer_list<int> actions)
{
    return std::any_of(skin.SysButtons.begin(), skin.SysButtons.end(), [&](const auto& button) {
        return button && !button->Image.Empty() && button->FrameCount > 0 &&
               std::find(actions.begin(), actions.end(), button->Action) != actions.end();
    });
}

}  // namespace skinframe

// The title strip ([Personality] Top) and the three other borders, each with at least one
// pixel per state frame (top and bottom stack their frames, the sides lay them side by side).
template <class TElements>
bool SkinHasFramePictures(const TElements& skin)
{
    using skinframe::HasStateFrames;
    return HasStateFrames(skin.BorderTop, true) && HasStateFrames(skin.BorderBottom, true) &&
           HasStateFrames(skin.BorderLeft, false) && HasStateFrames(skin.BorderRight, false);
}

// A picture for every caption button the window needs: close (action 0), minimize (2, 23),
// maximize (1, 22).
template <class TElements>
bool SkinHasCaptionButtons(const TElements& skin, const TCaptionButtonNeeds& needs)
{
    using skinframe::HasButtonPicture;
    return (!needs.Close || HasButtonPicture(skin, {0})) && (!needs.Minimize || HasButtonPicture(skin, {2, 23})) &&
           (!needs.Maximize || HasButtonPicture(skin, {1, 22}));
}

// Whether a window offering these caption buttons gets the skinned frame.
template <class TElements>
bool SkinDrawsFrame(const TElements& skin, const TCaptionButtonNeeds& needs)
{
    return SkinHasFramePictures(skin) && SkinHasCaptionButtons(skin, needs);
}
