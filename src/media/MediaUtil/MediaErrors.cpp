#include "media/MediaUtil/MediaErrors.h"

#include "framework/LateLibrary.h"

#include <errors.h>

#include <cstdio>
#include <iterator>

void MediaAssert(bool condition, const wchar_t* message)
{
    if (!condition)
        throw EMediaAssertion(message);
}

std::wstring ErrorText(HRESULT hr)
{
    // DirectShow's texts are loaded with the first error: no start needs them.
    using TGetErrorText = DWORD(WINAPI*)(HRESULT, WCHAR*, DWORD);
    static const auto getErrorText = LateFunction<TGetErrorText>(L"quartz.dll", "AMGetErrorTextW");
    wchar_t text[256] = {};
    if (getErrorText)
        getErrorText(hr, text, 255);
    return text;  // cut at the first zero
}

HRESULT RaiseOnFailure(HRESULT hr)
{
    if (SUCCEEDED(hr))
        return hr;
    wchar_t code[32];
    std::swprintf(code, std::size(code), L" ($%X).", static_cast<unsigned>(hr));
    throw EDirectShowException(ErrorText(hr) + code, hr);
}
