/*
 * Shows the system's open-file dialog and publishes TOpenDialog's properties for streaming.
 * Execute copies FileName, Filter, FilterIndex, InitialDir, Title and DefaultExt into an
 * OPENFILENAMEW, calls GetOpenFileNameW through a late-loaded pointer, and on success writes the
 * chosen name and filter index back. DialogFilter turns the '|'-separated Filter text into the
 * form the dialog reads.
 */
#include "framework/OpenDialog.h"

#include "framework/Exceptions.h"
#include "framework/LateLibrary.h"

#include <windows.h>
#include <commdlg.h>

#include <vector>

const TClassInfo& TOpenDialog::StaticClass()
{
    // Each property is registered by name with its getter and setter, so a stream can read and
    // write it.
    static const TClassInfo info(L"TOpenDialog", &TComponent::StaticClass(), {
        StrProp(L"FileName", &TOpenDialog::FileName, &TOpenDialog::SetFileName),
        StrProp(L"Filter", &TOpenDialog::Filter, &TOpenDialog::SetFilter),
        IntProp(L"FilterIndex", &TOpenDialog::FilterIndex, &TOpenDialog::SetFilterIndex),
        StrProp(L"InitialDir", &TOpenDialog::InitialDir, &TOpenDialog::SetInitialDir),
        StrProp(L"Title", &TOpenDialog::Title, &TOpenDialog::SetTitle),
        StrProp(L"DefaultExt", &TOpenDialog::DefaultExt, &TOpenDialog::SetDefaultExt),
    });
    return info;
}

std::wstring DialogFilter(const std::wstring& filter)
{
    std::wstring result = filter;
    for (wchar_t& c : result)
        if (c == L'|')
            c = L'\0';
    // The dialog reads a list of NUL-ended strings closed by an empty one, so two NULs follow:
    // "Text|*.txt" becomes "Text\0*.txt\0\0".
    result.push_back(L'\0');
    result.push_back(L'\0');
    return result;
}

namespace {

using TGetOpenFileName = BOOL(WINAPI*)(OPENFILENAMEW*);

// The common dialog library is loaded when a dialog first opens rather than with the
// program: it brings the shell's printing libraries along, and loading them is a
// noticeable part of the program's start that most runs never use.
TGetOpenFileName OpenFileFunction()
{
    // The static local means the library is looked up only once; a failed lookup stays null, and
    // every later call raises again.
    static const TGetOpenFileName function = LateFunction<TGetOpenFileName>(L"comdlg32.dll", "GetOpenFileNameW");
    if (!function)
        RaiseLastOSError(L"无法打开文件对话框");
    return function;
}

} // namespace

bool TOpenDialog::Execute()
{
    const TGetOpenFileName getOpenFileName = OpenFileFunction();
    std::vector<wchar_t> name(32768, L'\0');
    // At most 32767 characters are copied, so the last slot of the buffer always stays NUL.
    FFileName.copy(name.data(), std::min(FFileName.size(), name.size() - 1));
    std::wstring filter = DialogFilter(FFilter);
    OPENFILENAMEW ofn{};
    ofn.lStructSize = sizeof ofn;
    ofn.hwndOwner = GetActiveWindow();
    // With an empty Filter the dialog gets no filter list at all, rather than an empty one.
    ofn.lpstrFilter = FFilter.empty() ? nullptr : filter.c_str();
    ofn.nFilterIndex = static_cast<DWORD>(FFilterIndex);
    ofn.lpstrFile = name.data();
    ofn.nMaxFile = static_cast<DWORD>(name.size());
    ofn.lpstrInitialDir = FInitialDir.empty() ? nullptr : FInitialDir.c_str();
    ofn.lpstrTitle = FTitle.empty() ? nullptr : FTitle.c_str();
    ofn.lpstrDefExt = FDefaultExt.empty() ? nullptr : FDefaultExt.c_str();
    // The chosen file and path must exist, the read-only box is hidden and the process's current
    // directory is left unchanged.
    ofn.Flags = OFN_EXPLORER | OFN_FILEMUSTEXIST | OFN_PATHMUSTEXIST | OFN_HIDEREADONLY | OFN_NOCHANGEDIR;
    // Cancel or failure leaves FileName and FilterIndex as they were.
    if (!getOpenFileName(&ofn))
        return false;
    FFileName = name.data();
    FFilterIndex = static_cast<int>(ofn.nFilterIndex);
    return true;
}
