// The floor of Kivora's start: the least a program that does Kivora's job must do before
// its window shows. It initialises COM, lists the video and the audio capture devices by
// friendly name with the system device enumerator, then shows one captioned window of
// Kivora's size and runs its message loop until the window is closed.
#include "CaptionedWindow.h"

#include <windows.h>
#include <oleauto.h>
#include <strmif.h>
#include <uuids.h>
#include <wrl/client.h>

#include <string>
#include <vector>

using Microsoft::WRL::ComPtr;

namespace {

// The friendly names of the devices of one category.
std::vector<std::wstring> DeviceNames(ICreateDevEnum& devices, const GUID& category)
{
    std::vector<std::wstring> names;
    ComPtr<IEnumMoniker> monikers;
    if (devices.CreateClassEnumerator(category, &monikers, 0) != S_OK)
        return names;
    ComPtr<IMoniker> moniker;
    while (monikers->Next(1, moniker.ReleaseAndGetAddressOf(), nullptr) == S_OK) {
        ComPtr<IPropertyBag> bag;
        if (FAILED(moniker->BindToStorage(nullptr, nullptr, IID_PPV_ARGS(&bag))))
            continue;
        VARIANT name;
        VariantInit(&name);
        if (SUCCEEDED(bag->Read(L"FriendlyName", &name, nullptr)) && name.vt == VT_BSTR)
            names.emplace_back(name.bstrVal, SysStringLen(name.bstrVal));
        VariantClear(&name);
    }
    return names;
}

} // namespace

int WINAPI wWinMain(HINSTANCE instance, HINSTANCE, PWSTR, int)
{
    CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED);
    std::vector<std::wstring> video, audio;
    {
        ComPtr<ICreateDevEnum> devices;
        if (SUCCEEDED(CoCreateInstance(CLSID_SystemDeviceEnum, nullptr, CLSCTX_INPROC_SERVER, IID_PPV_ARGS(&devices)))) {
            video = DeviceNames(*devices.Get(), CLSID_VideoInputDeviceCategory);
            audio = DeviceNames(*devices.Get(), CLSID_AudioInputDeviceCategory);
        }
    }
    // Like Kivora, nothing to show without a camera.
    if (video.empty()) {
        CoUninitialize();
        return 1;
    }
    const std::wstring caption = L"Floor: " + video.front();
    const int exitCode = RunCaptionedWindow(instance, L"KivoraFloorWindow", caption.c_str());
    CoUninitialize();
    return exitCode;
}
