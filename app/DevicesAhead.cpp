#include "app/DevicesAhead.h"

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

// The one listing in flight; taken (and emptied) by the first TakeListedDevices.
std::optional<std::future<std::optional<TListedDevices>>> gListing;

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

}  // namespace

void StartListingDevices()
{
    try {
        gListing = std::async(std::launch::async, ListOnThisThread);
    } catch (...) {
        gListing.reset();  // no thread: the dialog lists the devices itself
    }
}

std::unique_ptr<TSysDevEnum> TakeListedDevices(const GUID& category)
{
    // Each category's entries are handed out once; a later call lists anew, as the
    // dialog does whenever it needs the devices present now.
    static std::optional<std::vector<TDeviceEntry>> video, audio;
    if (gListing) {
        if (std::optional<TListedDevices> listed = gListing->get()) {
            video = std::move(listed->Video);
            audio = std::move(listed->Audio);
        }
        gListing.reset();
    }
    std::optional<std::vector<TDeviceEntry>>* ahead = category == CLSID_VideoInputDeviceCategory   ? &video
                                                     : category == CLSID_AudioInputDeviceCategory ? &audio
                                                                                                   : nullptr;
    if (!ahead || !*ahead)
        return std::make_unique<TSysDevEnum>(category);
    auto devices = std::make_unique<TSysDevEnum>(category, std::move(**ahead));
    ahead->reset();
    return devices;
}
