// A function of a system library that the program loads when the function is first
// called, not with the program: libraries that only some commands or only failures use
// (the common dialogs, the shell's folders, DirectShow's error texts) would otherwise be
// loaded, with the libraries they bring along, at every start.
#pragma once

#include <windows.h>

// The function, or nullptr when the library or the function cannot be had. The library
// stays loaded for the program's life, so the address stays valid.
template <class F> F LateFunction(const wchar_t* library, const char* name)
{
    HMODULE module = LoadLibraryW(library);
    return module ? reinterpret_cast<F>(reinterpret_cast<void*>(GetProcAddress(module, name))) : nullptr;
}
