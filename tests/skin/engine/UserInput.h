// Mouse and keys through the system's input queue, as a user's hands give them
// (SendInput): modal loops (menus, moving a window) see them as a user's, the key state the
// window procedures read is the real one, the focused window gets the keys, and
// TranslateMessage makes the characters.
#pragma once

#include <windows.h>

#include <initializer_list>
#include <utility>
#include <vector>

// Absolute moves, presses and releases at screen points.
inline void MouseInput(std::initializer_list<std::pair<DWORD, POINT>> steps)
{
    std::vector<INPUT> inputs;
    const int sw = GetSystemMetrics(SM_CXSCREEN), sh = GetSystemMetrics(SM_CYSCREEN);
    for (const auto& [flags, p] : steps) {
        INPUT in{};
        in.type = INPUT_MOUSE;
        in.mi.dx = static_cast<LONG>((p.x * 65535LL + sw / 2) / (sw - 1));
        in.mi.dy = static_cast<LONG>((p.y * 65535LL + sh / 2) / (sh - 1));
        in.mi.dwFlags = flags | MOUSEEVENTF_ABSOLUTE | MOUSEEVENTF_MOVE;
        inputs.push_back(in);
    }
    SendInput(static_cast<UINT>(inputs.size()), inputs.data(), sizeof(INPUT));
}

struct TKeyStroke {
    WORD Key;
    bool Down;
};

inline void KeyInput(std::initializer_list<TKeyStroke> strokes)
{
    std::vector<INPUT> inputs;
    for (const TKeyStroke& s : strokes) {
        INPUT in{};
        in.type = INPUT_KEYBOARD;
        in.ki.wVk = s.Key;
        in.ki.wScan = static_cast<WORD>(MapVirtualKeyW(s.Key, MAPVK_VK_TO_VSC));
        in.ki.dwFlags = s.Down ? 0 : KEYEVENTF_KEYUP;
        inputs.push_back(in);
    }
    SendInput(static_cast<UINT>(inputs.size()), inputs.data(), sizeof(INPUT));
}

// A key pressed and released alone (Alt, F10, Escape, Down).
inline void TapKey(WORD key)
{
    KeyInput({{key, true}, {key, false}});
}

// Alt with a letter (and Shift when asked), pressed and released in the order a hand does.
inline void AltChord(WORD letter, bool shift = false)
{
    if (shift)
        KeyInput({{VK_SHIFT, true}, {VK_MENU, true}, {letter, true}, {letter, false}, {VK_MENU, false}, {VK_SHIFT, false}});
    else
        KeyInput({{VK_MENU, true}, {letter, true}, {letter, false}, {VK_MENU, false}});
}
