// Menu items' shortcuts as keys: the text an item shows beside its caption ("Ctrl+N") is
// read back into a key and its modifiers, and a key pressed in a form runs the item of the
// form's main menu that shows it.
#include "framework/Menus.h"
#include "framework/Text.h"

#include <cwctype>
#include <string_view>

namespace {

struct TKeyName {
    std::wstring_view Name;
    UINT Key;
};

// Key names as shortcut texts write them (compared without regard to case).
constexpr TKeyName kKeyNames[] = {
    {L"Del", VK_DELETE},      {L"Delete", VK_DELETE}, {L"Ins", VK_INSERT},     {L"Insert", VK_INSERT},
    {L"Esc", VK_ESCAPE},      {L"Escape", VK_ESCAPE}, {L"Enter", VK_RETURN},   {L"Space", VK_SPACE},
    {L"Tab", VK_TAB},         {L"BkSp", VK_BACK},     {L"Backspace", VK_BACK}, {L"Home", VK_HOME},
    {L"End", VK_END},         {L"PgUp", VK_PRIOR},    {L"PgDn", VK_NEXT},      {L"Left", VK_LEFT},
    {L"Right", VK_RIGHT},     {L"Up", VK_UP},         {L"Down", VK_DOWN},
};

UINT KeyOf(std::wstring_view name)
{
    if (name.size() == 1) {
        const wchar_t c = static_cast<wchar_t>(std::towupper(name[0]));
        if ((c >= L'A' && c <= L'Z') || (c >= L'0' && c <= L'9'))
            return c;
        return 0;
    }
    if (name.size() >= 2 && (name[0] == L'F' || name[0] == L'f')) {
        int n = 0;
        for (std::size_t i = 1; i < name.size(); ++i) {
            if (name[i] < L'0' || name[i] > L'9')
                return 0;
            n = n * 10 + (name[i] - L'0');
        }
        return n >= 1 && n <= 24 ? static_cast<UINT>(VK_F1 + n - 1) : 0;
    }
    for (const TKeyName& k : kKeyNames)
        if (SameText(k.Name, name))
            return k.Key;
    return 0;
}

// Whether the item and every item above it can be chosen.
bool Reachable(const TMenuItem& item)
{
    for (const TMenuItem* i = &item; i; i = i->Parent())
        if (!i->Enabled() || !i->Visible())
            return false;
    return true;
}

TMenuItem* FindIn(TMenuItem& parent, const TShortCut& pressed)
{
    for (int i = 0; i < parent.Count(); ++i) {
        TMenuItem& item = *parent.Items(i);
        if (item.Count() > 0) {
            if (TMenuItem* found = FindIn(item, pressed))
                return found;
        } else if (!item.ShortCutText().empty() && TextToShortCut(item.ShortCutText()) == pressed) {
            return &item;
        }
    }
    return nullptr;
}

}  // namespace

TShortCut TextToShortCut(const std::wstring& text)
{
    TShortCut result;
    std::wstring_view rest(text);
    for (;;) {
        // A "+" that ends the text is the key itself ("Ctrl++").
        const std::size_t plus = rest.size() > 1 ? rest.find(L'+', 1) : std::wstring_view::npos;
        if (plus == std::wstring_view::npos)
            break;
        const std::wstring_view modifier = rest.substr(0, plus);
        if (SameText(modifier, L"Ctrl"))
            result.Ctrl = true;
        else if (SameText(modifier, L"Shift"))
            result.Shift = true;
        else if (SameText(modifier, L"Alt"))
            result.Alt = true;
        else
            return {};
        rest.remove_prefix(plus + 1);
    }
    result.Key = KeyOf(rest);
    return result.Key ? result : TShortCut{};
}

TMenuItem* FindShortCutItem(TMenu& menu, const TShortCut& pressed)
{
    if (!pressed.Key || !menu.Items())
        return nullptr;
    TMenuItem* item = FindIn(*menu.Items(), pressed);
    return item && Reachable(*item) ? item : nullptr;
}
