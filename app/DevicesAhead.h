// The capture devices listed on a worker thread while the forms are made: listing the
// audio category loads the system's audio drivers (tens of milliseconds under Wine), and
// the main window's creation does not need the list. The settings dialog takes the lists
// when it first needs them (before its device check), so what it shows is the same.
#pragma once

#include "media/MediaUtil/SysDevEnum.h"

#include <memory>

// Starts listing the video and audio capture devices on a worker thread; call once.
void StartListingDevices();
// The listing of the category started by StartListingDevices (waiting for it), or a new
// listing made now when none was started or the worker could not list.
std::unique_ptr<TSysDevEnum> TakeListedDevices(const GUID& category);
