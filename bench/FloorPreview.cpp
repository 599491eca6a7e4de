// The floor of Kivora's preview: the least a program must do to show the camera's picture
// when its preview button is pressed. At start it initialises COM, takes the first video
// capture device from the system device enumerator and shows one captioned window of
// Kivora's size with a black video area where Kivora has its own. The preview command
// (WM_COMMAND kPreviewCommand, what its button would send) binds the device, lets the
// capture graph builder build the preview stream to the default video renderer, puts the
// renderer's window in the video area and runs the graph.
#include <windows.h>
#include <control.h>
#include <strmif.h>
#include <uuids.h>
#include <wrl/client.h>

using Microsoft::WRL::ComPtr;

namespace {

constexpr WORD kPreviewCommand = 101;
// Kivora's video area in its client area: below the tool bar, 640 x 480.
constexpr RECT kVideoArea{0, 48, 640, 528};

struct TFloorPreview {
    ComPtr<IMoniker> Camera;
    ComPtr<IGraphBuilder> Graph;
    ComPtr<IVideoWindow> Video;
    ComPtr<IMediaControl> Control;
    HWND VideoArea = nullptr;
};
TFloorPreview gPreview;

ComPtr<IMoniker> FirstCamera()
{
    ComPtr<ICreateDevEnum> devices;
    ComPtr<IEnumMoniker> monikers;
    ComPtr<IMoniker> camera;
    if (SUCCEEDED(CoCreateInstance(CLSID_SystemDeviceEnum, nullptr, CLSCTX_INPROC_SERVER, IID_PPV_ARGS(&devices))) &&
        devices->CreateClassEnumerator(CLSID_VideoInputDeviceCategory, &monikers, 0) == S_OK)
        monikers->Next(1, &camera, nullptr);
    return camera;
}

bool StartPreview()
{
    if (gPreview.Graph)
        return true;
    ComPtr<IBaseFilter> source;
    ComPtr<ICaptureGraphBuilder2> builder;
    ComPtr<IGraphBuilder> graph;
    if (FAILED(gPreview.Camera->BindToObject(nullptr, nullptr, IID_PPV_ARGS(&source))) ||
        FAILED(CoCreateInstance(CLSID_FilterGraph, nullptr, CLSCTX_INPROC_SERVER, IID_PPV_ARGS(&graph))) ||
        FAILED(CoCreateInstance(CLSID_CaptureGraphBuilder2, nullptr, CLSCTX_INPROC_SERVER, IID_PPV_ARGS(&builder))) ||
        FAILED(builder->SetFiltergraph(graph.Get())) || FAILED(graph->AddFilter(source.Get(), L"Camera")) ||
        FAILED(builder->RenderStream(&PIN_CATEGORY_PREVIEW, &MEDIATYPE_Video, source.Get(), nullptr, nullptr)))
        return false;
    // (mingw's headers give IVideoWindow no __uuidof: asked for by its IID.)
    if (SUCCEEDED(graph->QueryInterface(IID_IVideoWindow, reinterpret_cast<void**>(gPreview.Video.ReleaseAndGetAddressOf())))) {
        gPreview.Video->put_Owner(reinterpret_cast<OAHWND>(gPreview.VideoArea));
        gPreview.Video->put_WindowStyle(WS_CHILD | WS_CLIPSIBLINGS);
        gPreview.Video->SetWindowPosition(0, 0, kVideoArea.right - kVideoArea.left, kVideoArea.bottom - kVideoArea.top);
        gPreview.Video->put_Visible(-1)  /* OATRUE */;
    }
    if (FAILED(graph.As(&gPreview.Control)) || FAILED(gPreview.Control->Run()))
        return false;
    gPreview.Graph = graph;
    return true;
}

void StopPreview()
{
    if (gPreview.Control)
        gPreview.Control->Stop();
    if (gPreview.Video) {
        gPreview.Video->put_Visible(0)  /* OAFALSE */;
        gPreview.Video->put_Owner(0);
    }
    gPreview.Control.Reset();
    gPreview.Video.Reset();
    gPreview.Graph.Reset();
}

LRESULT CALLBACK WindowProc(HWND window, UINT msg, WPARAM wParam, LPARAM lParam)
{
    switch (msg) {
    case WM_COMMAND:
        if (LOWORD(wParam) == kPreviewCommand) {
            StartPreview();
            return 0;
        }
        break;
    case WM_DESTROY:
        StopPreview();
        PostQuitMessage(0);
        return 0;
    default:
        break;
    }
    return DefWindowProcW(window, msg, wParam, lParam);
}

HWND MakeWindow(HINSTANCE instance, const wchar_t* className, HWND parent, const RECT& r, DWORD style, HBRUSH brush,
                const wchar_t* caption)
{
    WNDCLASSW cls{};
    cls.lpfnWndProc = parent ? DefWindowProcW : WindowProc;
    cls.hInstance = instance;
    cls.hCursor = LoadCursorW(nullptr, IDC_ARROW);
    cls.hbrBackground = brush;
    cls.lpszClassName = className;
    RegisterClassW(&cls);
    return CreateWindowExW(0, className, caption, style, r.left, r.top, r.right - r.left, r.bottom - r.top, parent,
                           nullptr, instance, nullptr);
}

} // namespace

int WINAPI wWinMain(HINSTANCE instance, HINSTANCE, PWSTR, int)
{
    CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED);
    gPreview.Camera = FirstCamera();
    // Like Kivora, nothing to show without a camera.
    if (!gPreview.Camera) {
        CoUninitialize();
        return 1;
    }
    HWND window = MakeWindow(instance, L"KivoraFloorPreview", nullptr, {100, 100, 747, 684},
                             WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX | WS_CLIPCHILDREN,
                             reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1), L"Floor preview");
    gPreview.VideoArea = MakeWindow(instance, L"KivoraFloorVideoArea", window, kVideoArea,
                                    WS_CHILD | WS_VISIBLE | WS_CLIPCHILDREN,
                                    static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH)), L"");
    ShowWindow(window, SW_SHOW);
    UpdateWindow(window);
    MSG msg;
    while (GetMessageW(&msg, nullptr, 0, 0) > 0) {
        TranslateMessage(&msg);
        DispatchMessageW(&msg);
    }
    gPreview = {};
    CoUninitialize();
    return 0;
}
