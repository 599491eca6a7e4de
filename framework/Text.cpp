/*
 * Converts text between UTF-16 and UTF-8 or the ANSI code page with the Win32 conversion
 * functions, compares text without case by ordinal comparison, changes case in place, and finds
 * the accelerator letter of a caption.
 */
#include "framework/Text.h"

#include <windows.h>

namespace {

std::wstring ToWide(UINT codePage, std::string_view text)
{
    if (text.empty())
        return {};
    // The first call only measures the result length; the second fills a string of exactly that
    // size.
    int n = MultiByteToWideChar(codePage, 0, text.data(), static_cast<int>(text.size()), nullptr, 0);
    std::wstring result(n, L'\0');
    MultiByteToWideChar(codePage, 0, text.data(), static_cast<int>(text.size()), result.data(), n);
    return result;
}

} // namespace

std::wstring Utf8ToWide(std::string_view text) { return ToWide(CP_UTF8, text); }
std::wstring AnsiToWide(std::string_view text) { return ToWide(CP_ACP, text); }

std::string WideToUtf8(std::wstring_view text)
{
    if (text.empty())
        return {};
    int n = WideCharToMultiByte(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), nullptr, 0, nullptr, nullptr);
    std::string result(n, '\0');
    WideCharToMultiByte(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), result.data(), n, nullptr, nullptr);
    return result;
}

bool SameText(std::wstring_view a, std::wstring_view b)
{
    // An ordinal comparison ignoring case, with no locale rules, so identifiers match the same way
    // on every system.
    return CompareStringOrdinal(a.data(), static_cast<int>(a.size()), b.data(), static_cast<int>(b.size()), TRUE) == CSTR_EQUAL;
}

wchar_t AcceleratorOf(std::wstring_view caption)
{
    // The loop stops one short of the end, so a trailing '&' has no letter. For "Save && &Quit",
    // the "&&" is skipped by ++i and the answer is 'Q'.
    for (std::size_t i = 0; i + 1 < caption.size(); ++i) {
        if (caption[i] != L'&')
            continue;
        if (caption[i + 1] != L'&')
            return caption[i + 1];
        ++i;
    }
    return 0;
}

bool IsAccelerator(wchar_t key, std::wstring_view caption)
{
    const wchar_t letter = AcceleratorOf(caption);
    // Both sides are compared as one-character strings without case, so typing 'q' matches
    // "&Quit"; a caption without a letter gives false.
    return letter && SameText({&letter, 1}, {&key, 1});
}

std::wstring LowerCase(std::wstring_view text)
{
    std::wstring result(text);
    // An empty string is returned as it is, without calling the case function.
    if (!result.empty())
        CharLowerBuffW(result.data(), static_cast<DWORD>(result.size()));
    return result;
}

std::wstring UpperCase(std::wstring_view text)
{
    std::wstring result(text);
    if (!result.empty())
        CharUpperBuffW(result.data(), static_cast<DWORD>(result.size()));
    return result;
}
