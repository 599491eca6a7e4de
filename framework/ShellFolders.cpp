#include "framework/ShellFolders.h"
#include "framework/ComMemory.h"
#include "framework/LateLibrary.h"

#include <windows.h>
#include <shlobj.h>

#include <memory>

namespace {

using TItemList = TTaskMem<ITEMIDLIST>;

// The shell is loaded when a folder is first asked for: a start that finds its kept save
// folder never needs it, and it brings several libraries along.
struct TShellFunctions {
    using TPathFromList = BOOL(WINAPI*)(PCIDLIST_ABSOLUTE, LPWSTR);
    using TBrowse = PIDLIST_ABSOLUTE(WINAPI*)(LPBROWSEINFOW);
    using TSpecialFolder = HRESULT(WINAPI*)(HWND, int, PIDLIST_ABSOLUTE*);
    TPathFromList PathFromList = LateFunction<TPathFromList>(L"shell32.dll", "SHGetPathFromIDListW");
    TBrowse Browse = LateFunction<TBrowse>(L"shell32.dll", "SHBrowseForFolderW");
    TSpecialFolder SpecialFolder = LateFunction<TSpecialFolder>(L"shell32.dll", "SHGetSpecialFolderLocation");
};

const TShellFunctions& ShellFunctions()
{
    static const TShellFunctions functions;
    return functions;
}

std::wstring PathOf(const TItemList& list)
{
    wchar_t path[MAX_PATH] = {};
    const TShellFunctions& shell = ShellFunctions();
    return list && shell.PathFromList && shell.PathFromList(list.get(), path) ? std::wstring(path) : std::wstring();
}

} // namespace

std::wstring BrowseForFolder(const std::wstring& title)
{
    wchar_t displayName[MAX_PATH] = {};
    BROWSEINFOW info{};
    info.hwndOwner = GetActiveWindow();
    info.pszDisplayName = displayName;
    info.lpszTitle = title.c_str();
    info.ulFlags = BIF_RETURNONLYFSDIRS | BIF_DONTGOBELOWDOMAIN;
    return ShellFunctions().Browse ? PathOf(TItemList(ShellFunctions().Browse(&info))) : std::wstring();
}

std::wstring DocumentsFolder()
{
    ITEMIDLIST* raw = nullptr;
    if (!ShellFunctions().SpecialFolder || FAILED(ShellFunctions().SpecialFolder(nullptr, CSIDL_PERSONAL, &raw)))
        return {};
    std::wstring path = PathOf(TItemList(raw));
    // Some systems answer with a trailing backslash; file names are made by appending
    // "\Image...", so it goes (a drive root such as "C:\" keeps it).
    if (path.size() > 3 && path.back() == L'\\')
        path.pop_back();
    return path;
}
