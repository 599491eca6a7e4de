// kivora-window-point: prints where a part of a running program's window is on the screen,
// so that scripts press it where the program really put it, whatever its frame and layout.
//
//   kivora-window-point <WindowClass> client            the client area's top-left corner
//   kivora-window-point <WindowClass> button <n>        the centre of the n-th shown button
//                                                       (from 0, separators not counted)
//                                                       of the window's first tool bar
//
// Prints "X Y" in screen pixels and exits 0; exits 1 when the window or the button is not
// there. The window is the first visible top-level window of that class. A tool bar's
// button rectangles are read through memory lent in the program's own process, since
// pointers in a tool bar's messages do not cross processes.
#include <windows.h>
#include <commctrl.h>

#include <cstdio>
#include <cwchar>
#include <string>

namespace {

struct TFind {
    const wchar_t* ClassName;
    HWND Found = nullptr;
};

HWND FindChildOfClass(HWND parent, const wchar_t* className)
{
    TFind find{className};
    EnumChildWindows(
        parent,
        [](HWND child, LPARAM data) -> BOOL {
            auto& f = *reinterpret_cast<TFind*>(data);
            wchar_t name[64]{};
            GetClassNameW(child, name, 64);
            if (std::wcscmp(name, f.ClassName) != 0)
                return TRUE;
            f.Found = child;
            return FALSE;
        },
        reinterpret_cast<LPARAM>(&find));
    return find.Found;
}

// Memory in another process, given back when done.
class TRemoteMemory {
public:
    TRemoteMemory(HWND owner, SIZE_T size)
    {
        DWORD pid = 0;
        GetWindowThreadProcessId(owner, &pid);
        FProcess = OpenProcess(PROCESS_VM_OPERATION | PROCESS_VM_READ | PROCESS_VM_WRITE, FALSE, pid);
        if (FProcess)
            FAddress = VirtualAllocEx(FProcess, nullptr, size, MEM_COMMIT | MEM_RESERVE, PAGE_READWRITE);
    }
    ~TRemoteMemory()
    {
        if (FAddress)
            VirtualFreeEx(FProcess, FAddress, 0, MEM_RELEASE);
        if (FProcess)
            CloseHandle(FProcess);
    }
    TRemoteMemory(const TRemoteMemory&) = delete;
    TRemoteMemory& operator=(const TRemoteMemory&) = delete;
    void* Address() const { return FAddress; }
    template <class T> bool Read(T& value) const
    {
        return FAddress && ReadProcessMemory(FProcess, FAddress, &value, sizeof(T), nullptr);
    }

private:
    HANDLE FProcess = nullptr;
    void* FAddress = nullptr;
};

bool ToolButtonCentre(HWND bar, int wanted, POINT& centre)
{
    TRemoteMemory memory(bar, sizeof(TBBUTTON) + sizeof(RECT));
    if (!memory.Address())
        return false;
    const auto count = static_cast<int>(SendMessageW(bar, TB_BUTTONCOUNT, 0, 0));
    for (int i = 0, shown = 0; i < count; ++i) {
        TBBUTTON button{};
        if (!SendMessageW(bar, TB_GETBUTTON, i, reinterpret_cast<LPARAM>(memory.Address())) || !memory.Read(button))
            return false;
        if ((button.fsStyle & BTNS_SEP) || (button.fsState & TBSTATE_HIDDEN))
            continue;
        if (shown++ != wanted)
            continue;
        RECT r{};
        if (!SendMessageW(bar, TB_GETITEMRECT, i, reinterpret_cast<LPARAM>(memory.Address())) || !memory.Read(r))
            return false;
        centre = {(r.left + r.right) / 2, (r.top + r.bottom) / 2};
        return ClientToScreen(bar, &centre) != FALSE;
    }
    return false;
}

}  // namespace

int wmain(int argc, wchar_t** argv)
{
    if (argc < 3) {
        std::fprintf(stderr, "usage: kivora-window-point <WindowClass> client | button <n>\n");
        return 2;
    }
    HWND window = nullptr;
    while ((window = FindWindowExW(nullptr, window, argv[1], nullptr)) && !IsWindowVisible(window)) {
    }
    if (!window)
        return 1;
    POINT point{};
    const std::wstring part = argv[2];
    if (part == L"client") {
        if (!ClientToScreen(window, &point))
            return 1;
    } else if (part == L"button" && argc > 3) {
        HWND bar = FindChildOfClass(window, L"TToolBar");
        if (!bar || !ToolButtonCentre(bar, _wtoi(argv[3]), point))
            return 1;
    } else {
        return 2;
    }
    std::printf("%ld %ld\n", point.x, point.y);
    return 0;
}
