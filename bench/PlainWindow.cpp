// The baseline of the start-up benchmark: a plain Win32 program that registers a class,
// shows one captioned window and runs its message loop until the window is closed.
#include "CaptionedWindow.h"

int WINAPI wWinMain(HINSTANCE instance, HINSTANCE, PWSTR, int)
{
    return RunCaptionedWindow(instance, L"KivoraPlainWindow", L"Plain window");
}
