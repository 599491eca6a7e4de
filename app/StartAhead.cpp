#include "app/StartAhead.h"
#include "app/StoredSettings.h"
#include "framework/ShellFolders.h"

#include <objbase.h>
#include <uuids.h>

#include <future>
#include <optional>
#include <utility>

namespace {

struct TListedDevices {
    std::vector<TDeviceEntry> Video;
    std::vector<TDeviceEntry> Audio;
};

// The program's one start-up work ahead: the listing in flight until the first
// TakeListedDevices waits for it, then each category's entries until they are handed
// out; the Documents folder likewise (nothing when the kept save folder exists).
struct TWorkAhead {
    std::optional<std::future<std::optional<TListedDevices>>> InFlight;
    std::optional<std::vector<TDeviceEntry>> Video, Audio;
    std::optional<std::future<std::optional<std::wstring>>> Documents;
};
TWorkAhead gAhead;

std::optional<TListedDevices> ListOnThisThread()
{
    // The worker joins the process's multithreaded apartment for its own calls; the
    // entries it hands back are plain names and class identifiers, free of any apartment.
    if (FAILED(CoInitializeEx(nullptr, COINIT_MULTITHREADED)))
        return std::nullopt;
    std::optional<TListedDevices> listed;
    try {
        listed = TListedDevices{TSysDevEnum(CLSID_VideoInputDeviceCategory).Entries,
                                TSysDevEnum(CLSID_AudioInputDeviceCategory).Entries};
    } catch (...) {
        listed.reset();  // listed again on the caller's thread, where errors are reported
    }
    CoUninitialize();
    return listed;
}

// The Documents folder when the dialog will need it: a start that finds its kept save
// folder never loads the shell. Its own thread, so the listing does not wait for it.
std::optional<std::wstring> DocumentsFolderIfNeeded()
{
    try {
        if (FolderExists(ReadStoredSettings().SaveDir))
            return std::nullopt;
        if (FAILED(CoInitializeEx(nullptr, COINIT_MULTITHREADED)))
            return std::nullopt;
        std::wstring folder = DocumentsFolder();
        CoUninitialize();
        return folder;
    } catch (...) {
        return std::nullopt;  // asked again on the caller's thread
    }
}

}  // namespace

void StartWorkAhead()
{
    // Without a thread the dialog finds each of them itself.
    try {
        gAhead.InFlight = std::async(std::launch::async, ListOnThisThread);
    } catch (...) {
        gAhead.InFlight.reset();
    }
    try {
        gAhead.Documents = std::async(std::launch::async, DocumentsFolderIfNeeded);
    } catch (...) {
        gAhead.Documents.reset();
    }
}

std::unique_ptr<TSysDevEnum> TakeListedDevices(const GUID& category)
{
    // Each category's entries are handed out once; a later call lists anew, as the
    // dialog does whenever it needs the devices present now.
    if (gAhead.InFlight) {
        if (std::optional<TListedDevices> listed = gAhead.InFlight->get()) {
            gAhead.Video = std::move(listed->Video);
            gAhead.Audio = std::move(listed->Audio);
        }
        gAhead.InFlight.reset();
    }
    std::optional<std::vector<TDeviceEntry>>* ahead = category == CLSID_VideoInputDeviceCategory   ? &gAhead.Video
                                                     : category == CLSID_AudioInputDeviceCategory ? &gAhead.Audio
                                                                                                   : nullptr;
    if (!ahead || !*ahead)
        return std::make_unique<TSysDevEnum>(category);
    auto devices = std::make_unique<TSysDevEnum>(category, std::move(**ahead));
    ahead->reset();
    return devices;
}

std::wstring TakeDocumentsFolder()
{
    std::optional<std::wstring> folder;
    if (gAhead.Documents) {
        folder = gAhead.Documents->get();
        gAhead.Documents.reset();
    }
    return folder ? *folder : DocumentsFolder();
}
