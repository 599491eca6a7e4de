// What the skin engine will make of a skin, told to its author: pack's warnings about
// members the engine cannot use, and info's per-element view of what is drawn from the
// skin and what falls back to default or platform drawing.
#pragma once

#include "skin/core/SkinArchiveWriter.h"
#include "skin/core/SkinPictureInfo.h"

#include <string>
#include <vector>

class TJsonWriter;
class TQuickIni;

// Problems of the members a folder would be packed into, one line each: bitmaps that are
// not valid BMPs, a missing or empty INI text, and what windows would lose the skinned
// frame for. Empty for a skin the engine can use whole.
std::vector<std::string> PackWarnings(const std::vector<TSkinMember>& members);

// "engine": {"frame": ..., "elements": {name: "draws" | "falls back: why", ...},
//            "twice": [names of the elements with pictures drawn at twice the size],
//            "twiceLeftOut": [why each left-out "@2x" member was not kept]}.
void WriteEngineView(TJsonWriter& json, const TQuickIni& ini, const TSkinInfoElements& elements);
