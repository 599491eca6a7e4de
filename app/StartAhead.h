// What the settings dialog needs at start, found on worker threads while the forms are
// made: the capture devices (listing the audio category loads the system's audio drivers,
// tens of milliseconds under Wine) and, when the kept save folder is gone, the user's
// Documents folder (asking the shell loads it and the libraries it brings). The main
// window's creation needs neither. The dialog takes them where it first needs them, so
// what it shows is the same as if it had found them itself.
#pragma once

#include "media/MediaUtil/SysDevEnum.h"

#include <memory>
#include <string>

// Starts listing the video and audio capture devices, and finding the save folder's
// fallback, on worker threads; call once.
void StartWorkAhead();
// The listing of the category started by StartWorkAhead (waiting for it), or a new
// listing made now when none was started or the worker could not list.
std::unique_ptr<TSysDevEnum> TakeListedDevices(const GUID& category);
// The user's Documents folder: the one found ahead (waiting for it) when it was looked
// for, otherwise asked of the shell now.
std::wstring TakeDocumentsFolder();
