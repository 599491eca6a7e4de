/*
 * Checks a skin the way the engine reads it and turns the results into text for its author.
 * PackWarnings runs over a folder's members before they are packed, and WriteEngineView runs over
 * parsed elements for the info command. Both share FrameProblems, so pack and info give the same
 * reasons for windows that keep the platform's frame. PackWarnings checks each bitmap first, then
 * finds the INI text, and parses elements only once the members pack and load as a skin.
 */
#include "SkinChecks.h"

#include "JsonWriter.h"
#include "skin/core/AsciiText.h"
#include "skin/core/BmpHeader.h"
#include "skin/core/QuickIni.h"
#include "skin/core/SkinFrameNeeds.h"
#include "skin/core/SkinReader.h"

#include <algorithm>

namespace {

using TElements = TSkinInfoElements;

// Comparison is case sensitive, so callers pass an already lowered name. A suffix longer than the
// name gives false rather than a bad offset.
bool EndsWith(const std::string& lower, const char* suffix)
{
    const std::string s = suffix;
    return lower.size() >= s.size() && lower.compare(lower.size() - s.size(), s.size(), s) == 0;
}

// Section names are compared without regard to ASCII case, so [personality] counts as
// [Personality].
bool HasSection(const TQuickIni& ini, const char* name)
{
    std::vector<std::string> sections;
    ini.ReadSections(sections);
    return std::any_of(sections.begin(), sections.end(),
                       [&](const std::string& s) { return AsciiLowerCase(s) == AsciiLowerCase(name); });
}

// Why windows keep the platform's frame, each reason with the windows it concerns; empty
// when every window gets the skinned frame. noWindow: no window gets it.
std::vector<std::string> FrameProblems(const TQuickIni& ini, const TElements& e, bool& noWindow)
{
    std::vector<std::string> problems;
    // noWindow is set before the early return, so it holds even when the only reason given is the
    // missing section.
    noWindow = !SkinDrawsFrame(e, TCaptionButtonNeeds{});
    // A missing section is reported alone, because the function returns before the picture and
    // button checks.
    if (!HasSection(ini, "Personality")) {
        problems.push_back("the INI text has no [Personality] section: every window keeps the platform's frame");
        return problems;
    }
    if (!SkinHasFramePictures(e))
        problems.push_back("[Personality] lacks a valid picture for the title strip or a border (Top, Left, Right, "
                           "Bottom): every window keeps the platform's frame");
    // Each entry asks for one kind of caption-button picture and carries the text to report when
    // no button has it. All three are checked independently.
    const struct {
        TCaptionButtonNeeds Needs;
        const char* Text;
    } buttons[] = {
        {{true, false, false}, "no title-bar button has a close picture (Action=0): every window keeps the platform's frame"},
        {{false, true, false}, "no title-bar button has a minimize picture (Action=2): windows with a minimize box keep "
                               "the platform's frame"},
        {{false, false, true}, "no title-bar button has a maximize picture (Action=1): windows with a maximize box keep "
                               "the platform's frame"},
    };
    for (const auto& b : buttons)
        if (!SkinHasCaptionButtons(e, b.Needs))
            problems.push_back(b.Text);
    return problems;
}

}  // namespace

std::vector<std::string> PackWarnings(const std::vector<TSkinMember>& members)
{
    std::vector<std::string> warnings;
    for (const TSkinMember& m : members) {
        // Only members whose lowered name ends in .bmp are checked as pictures. Other members pass
        // without a check.
        if (!EndsWith(AsciiLowerCase(m.Name), ".bmp"))
            continue;
        TBmpHeader header;
        // Any verdict other than bpNone adds one line that names the member and the reason text.
        const TBmpProblem problem = CheckSkinBitmap(m.Data.data(), m.Data.size(), header);
        if (problem != bpNone)
            warnings.push_back("'" + m.Name + "' is not a valid BMP, " + BmpProblemText(problem) +
                               ": the engine treats it as missing");
    }

    // The engine reads the first member whose name contains ".ini".
    const auto ini = std::find_if(members.begin(), members.end(), [](const TSkinMember& m) {
        // This is a substring match, not a suffix test, and find_if takes the first member in list
        // order that matches.
        return AsciiLowerCase(m.Name).find(".ini") != std::string::npos;
    });
    if (ini == members.end()) {
        warnings.push_back("there is no INI text (*.ini): the skin has no settings and every window keeps the "
                           "platform's frame");
        // With no INI there is nothing to parse, so only the bitmap warnings and this line are
        // returned.
        return warnings;
    }
    TQuickIni text;
    text.Load(ini->Data);
    std::vector<std::string> sections;
    text.ReadSections(sections);
    // An INI member that yields zero sections counts as empty, whatever bytes it holds.
    if (sections.empty()) {
        warnings.push_back("'" + ini->Name + "' is empty: the skin has no settings and every window keeps the "
                           "platform's frame");
        return warnings;
    }

    TSkinReader reader;
    // Elements are parsed from the packed and reloaded form, so the checks see what the engine
    // would load. If loading fails, the warnings gathered so far are returned.
    if (!reader.Load(PackSkin(members)))
        return warnings;  // the packer itself reports what it cannot pack
    TElements elements;
    ParseSkinInfo(reader, text, elements);
    bool noWindow = false;
    const std::vector<std::string> frame = FrameProblems(text, elements, noWindow);
    warnings.insert(warnings.end(), frame.begin(), frame.end());
    // Each left-out twice-size picture becomes one warning, placed after the frame reasons.
    for (const std::string& ignored : elements.IgnoredHiRes)
        warnings.push_back(ignored + " (a picture drawn at twice the size must be exactly twice each side)");
    return warnings;
}

// Writes the engine object: a frame verdict built from FrameProblems, a draws or falls-back state
// for each element, and the keys of the elements that have twice-size pictures.
void WriteEngineView(TJsonWriter& json, const TQuickIni& ini, const TSkinInfoElements& e)
{
    json.BeginObject("engine");
    bool noWindow = false;
    const std::vector<std::string> frame = FrameProblems(ini, e, noWindow);
    // No reasons gives "draws" and noWindow gives the full fall-back. Otherwise, for example with
    // only the minimize picture missing and noWindow false, the text points to frameNotes.
    json.String("frame", frame.empty() ? "draws" : noWindow ? "falls back: the platform's frame"
                                                            : "draws, except on the windows named in frameNotes");
    json.BeginArray("frameNotes");
    for (const std::string& problem : frame)
        json.String(nullptr, problem);
    json.EndArray();

    // Each element: drawn from its picture, or left to the engine's default or the
    // platform's drawing (no section, or its picture missing or not a valid BMP).
    const auto state = [](const TDataSkinObjectOf<TSkinPictureInfo>* r, const TSkinPictureInfo* picture = nullptr) {
        // A null record means its section was absent. A present record falls back when its checked
        // picture is Empty, which is the record's Image unless a picture is passed.
        if (!r)
            return std::string("falls back: no section");
        const TSkinPictureInfo& p = picture ? *picture : r->Image;
        return p.Empty() ? std::string("falls back: its picture is missing or not a valid BMP") : std::string("draws");
    };
    // The elements whose pictures have twins drawn at twice the size.
    std::vector<std::string> twice;
    // A key is appended when any of its twins is non-empty. Keys land in twice in the order of
    // these calls.
    const auto noteTwins = [&twice](const char* key, std::initializer_list<const TSkinPictureInfo*> twins) {
        if (std::any_of(twins.begin(), twins.end(), [](const TSkinPictureInfo* p) { return !p->Empty(); }))
            twice.push_back(key);
    };
    const auto noteRecordTwins = [&noteTwins](const char* key, const TDataSkinObjectOf<TSkinPictureInfo>* r) {
        if (r)
            noteTwins(key, {&r->Image2x});
    };
    const auto noteBorderTwins = [&noteTwins](const char* key, const TDataSkinBorderOf<TSkinPictureInfo>* r) {
        if (r)
            noteTwins(key, {&r->Image2x, &r->Image2At2x});
    };
    noteBorderTwins("borderTop", &e.BorderTop);
    noteBorderTwins("borderLeft", &e.BorderLeft);
    noteBorderTwins("borderRight", &e.BorderRight);
    noteBorderTwins("borderBottom", &e.BorderBottom);
    noteRecordTwins("title", &e.Title);

    json.BeginObject("elements");
    json.String("buttons", state(&e.Buttons));
    noteRecordTwins("buttons", &e.Buttons);
    // Check and radio twins go only into twice. Their states below come from the separate
    // CheckImage and RadioImage pictures.
    noteTwins("checkBoxes", {&e.Buttons.CheckImage2x});
    noteTwins("radioButtons", {&e.Buttons.RadioImage2x});
    json.String("checkBoxes", state(&e.Buttons, &e.Buttons.CheckImage));
    json.String("radioButtons", state(&e.Buttons, &e.Buttons.RadioImage));
    for (const auto& button : e.SysButtons) {
        // Visibility 100 marks the MDI child buttons. They are skipped here, and only the first
        // one found is reported below as mdiButtons.
        if (button->Visibility == 100)
            continue;  // the MDI child buttons, shown below
        // Actions 3 and 11 are reported as drawing the window's icon, whatever their picture
        // holds.
        const bool icon = button->Action == 3 || button->Action == 11;
        json.String(AsciiLowerCase(button->Name).c_str(), icon ? std::string("draws (the window's icon)")
                                                                  : state(button.get()));
        noteRecordTwins(AsciiLowerCase(button->Name).c_str(), button.get());
    }
    const auto mdi = std::find_if(e.SysButtons.begin(), e.SysButtons.end(),
                                  [](const auto& b) { return b->Visibility == 100; });
    json.String("mdiButtons", mdi == e.SysButtons.end() ? "falls back: no section" : state(mdi->get()));
    if (mdi != e.SysButtons.end())
        noteRecordTwins("mdiButtons", mdi->get());
    const struct {
        const char* Key;
        const TDataSkinObjectOf<TSkinPictureInfo>* Record;
    } records[] = {
        {"sunkEdge", e.SunkEdge.get()},           {"extraImages", e.ExtraImages.get()},
        {"groupBoxEdge", e.GroupBoxEdge.get()},   {"groupBox", e.GroupBox.get()},
        {"toolbars", e.Toolbars.get()},           {"statusBarEdges", e.StatusBarEdges.get()},
        {"headerbar", e.Headerbar.get()},         {"menuBar", e.MenuBar.get()},
        {"menuItem", e.MenuItem.get()},           {"menuBackground", e.MenuBackground.get()},
        {"scrollbar", e.Scrollbar.get()},         {"horzScroll", e.HorzScroll.get()},
        {"vertScroll", e.VertScroll.get()},       {"horzScrollThumb", e.HorzScrollThumb.get()},
        {"vertScrollThumb", e.VertScrollThumb.get()}, {"trackbarThumbHorz", e.TrackbarThumbHorz.get()},
        {"trackbarThumbVert", e.TrackbarThumbVert.get()}, {"tabs", e.Tabs.get()},
        {"progress", e.Progress.get()},           {"upDownHorz", e.UpDownHorz.get()},
        {"upDownVert", e.UpDownVert.get()},       {"comboButton", e.ComboButton.get()},
    };
    for (const auto& r : records) {
        json.String(r.Key, state(r.Record));
        noteRecordTwins(r.Key, r.Record);
    }
    // These four records also carry Image2At2x. A set Image2At2x adds the key unless
    // noteRecordTwins already added it through Image2x, so no key is listed twice.
    for (const auto& r : {std::pair{"tabs", e.Tabs.get()}, std::pair{"progress", e.Progress.get()},
                          std::pair{"upDownHorz", e.UpDownHorz.get()}, std::pair{"upDownVert", e.UpDownVert.get()}})
        if (r.second && !r.second->Image2At2x.Empty() &&
            std::find(twice.begin(), twice.end(), r.first) == twice.end())
            twice.push_back(r.first);
    json.EndObject();
    json.BeginArray("twice");
    for (const std::string& key : twice)
        json.String(nullptr, key);
    json.EndArray();
    // twiceLeftOut repeats IgnoredHiRes as is. These are the same texts PackWarnings adds as
    // warnings.
    json.BeginArray("twiceLeftOut");
    for (const std::string& ignored : e.IgnoredHiRes)
        json.String(nullptr, ignored);
    json.EndArray();
    json.EndObject();
}
