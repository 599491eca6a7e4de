// Hints of windowed controls: one tooltip window serves every framework window. A window
// is added to it when the mouse first enters the window (the tooltip window and the
// registrations are then no part of a program's start); the tooltip asks the application
// window for the text when it is about to show, so a control's Hint may change at any
// time and an empty Hint (or ShowHint off) shows nothing.
#pragma once
#include "framework/Messages.h"

// The mouse entered the window (its WM_MOUSEMOVE's keys and position): added to the
// tooltip the first time, which then follows its mouse messages.
void HintMouseEntered(HWND control, WPARAM keys, LPARAM position);
// The window is going: the tooltip forgets it.
void UnregisterHint(HWND control);
// TTN_GETDISPINFO for a registered window (sent to the application window); true when handled.
bool HandleHintNotify(TMessage& message);
