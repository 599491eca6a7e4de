// The skin component: its settings, loading Kivora's stored skin (from the binary
// property, the program's resources and a skin file), bad skins, and what it leaves the
// skin manager with (a stand-in that keeps what it was asked for as its state).
#include "skin/SkinData.h"
#include "skin/SkinManagerLink.h"

#include "skin/core/LzhEncoder.h"
#include "skin/core/SkinArchiveWriter.h"
#include "SkinPixels.h"
#include "SkinTestData.h"
#include "StoredSkinExpectations.h"
#include "framework/DisplayScale.h"
#include "framework/Filer.h"
#include "framework/MessageBox.h"
#include "framework/Properties.h"
#include "framework/Text.h"

#include "framework/DisplayScale.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <optional>
#include <set>

namespace {

std::vector<std::uint8_t> StoredSkinFile()
{
    std::ifstream f(KIVORA_SKIN_FILE, std::ios::binary);
    return {std::istreambuf_iterator<char>(f), std::istreambuf_iterator<char>()};
}

// The stored form of the SkinStream property: length, then the bytes.
std::vector<std::uint8_t> StoredProperty(const std::vector<std::uint8_t>& bytes)
{
    const auto n = static_cast<std::uint32_t>(bytes.size());
    std::vector<std::uint8_t> stored(4 + bytes.size());
    for (int i = 0; i < 4; ++i)
        stored[static_cast<std::size_t>(i)] = static_cast<std::uint8_t>(n >> (8 * i));
    std::copy(bytes.begin(), bytes.end(), stored.begin() + 4);
    return stored;
}

// What the skin components have asked of the manager, as it stands now: the skins it
// knows, whether it hooked window creation, the action and skin pending, whether skinning
// is on, and the start state. It outlives the manager, which tests destroy between cases.
struct TManagerState {
    std::set<TSkinData*> Registered;
    bool Hooked = false;
    std::optional<TSkinAction> Action;
    TSkinData* Pending = nullptr;
    bool Enabled = false;
    int StartState = 0;
    // The title-bar button records of the pending skin each time the manager was told that
    // its records are about to be read again (and so must drop what points into them).
    std::vector<std::size_t> RecordsAtReload;
};

class TStandInManager : public ISkinManager {
public:
    explicit TStandInManager(TManagerState& state) : FState(state) {}
    void RegisterSkin(TSkinData* skin) override { FState.Registered.insert(skin); }
    void UnregisterSkin(TSkinData* skin) override
    {
        FState.Registered.erase(skin);
        if (FState.Pending == skin)
            FState.Pending = nullptr;
    }
    void InstallHook() override { FState.Hooked = true; }
    void ScheduleAction(TSkinAction action, int) override { FState.Action = action; }
    void PrepareSkinReload() override
    {
        if (FState.Pending)
            FState.RecordsAtReload.push_back(FState.Pending->Elements().SysButtons.size());
    }
    bool SkinWindow(HWND) override { return true; }
    bool Enabled() const override { return FState.Enabled; }
    void SetEnabled(bool enabled) override { FState.Enabled = enabled; }
    int StartState() const override { return FState.StartState; }
    void SetStartState(int state) override { FState.StartState = state; }
    void SetPendingSkin(TSkinData* skin) override { FState.Pending = skin; }

private:
    TManagerState& FState;
};

class SkinData : public testing::Test {
protected:
    void SetUp() override
    {
        SetSkinManagerFactory([this] { return std::make_unique<TStandInManager>(Manager); });
    }
    void TearDown() override
    {
        for (TSkinData* skin : FSkins)
            skin->Free();
        DestroySkinManager();
        SetSkinManagerFactory(nullptr);
        SetMessageBoxHook(nullptr);
    }
    TSkinData& NewSkin()
    {
        FSkins.push_back(new TSkinData(nullptr));
        return *FSkins.back();
    }

    TManagerState Manager;

private:
    std::vector<TSkinData*> FSkins;
};

}  // namespace

TEST_F(SkinData, NewComponent)
{
    TSkinData& skin = NewSkin();
    EXPECT_TRUE(skin.Empty());
    EXPECT_FALSE(skin.Active());
    EXPECT_EQ(skin.DisableTag(), 99);
    EXPECT_EQ(skin.SkinControls().Bits(), 0x7FFFBu);
    EXPECT_EQ(skin.SkinFormtype(), sfMainform);
    EXPECT_TRUE(skin.MenuUpdate());
    EXPECT_FALSE(skin.MenuMerge());
    // Display-only properties ignore what is written.
    EXPECT_TRUE(SetPropText(&skin, L"Version", L"2.0"));
    EXPECT_TRUE(SetPropText(&skin, L"SkinStore", L"(Good)"));
    EXPECT_EQ(ReadTextProp(&skin, L"Version"), L"1.00.00.00");
    EXPECT_EQ(ReadTextProp(&skin, L"SkinStore"), L"(none)");

    ASSERT_EQ(skin.Skin3rd()->Count(), 110);
    EXPECT_EQ(skin.Skin3rd()->Strings(0), L"TAdvPanelGroup=embedscrollbar");
    EXPECT_EQ(skin.Skin3rd()->Strings(109), L"TOVCDBNUMERICFIELD=Edit");
    // The window-menu glyphs come from the program's LACQUERMENU bitmap.
    EXPECT_EQ(skin.MenuImages()->Count(), 4);
    EXPECT_EQ(skin.Elements().BorderTop.Name, "Top");
    EXPECT_EQ(skin.Elements().Title.Name, "Title");
    EXPECT_EQ(SkinManager(), nullptr) << "no manager is made before loading ends";
}

TEST_F(SkinData, StoredSkinFromTheFormsProperty)
{
    const std::vector<std::uint8_t> file = StoredSkinFile();
    ASSERT_FALSE(file.empty());
    TSkinData& skin = NewSkin();
    ASSERT_TRUE(ReadBinaryProperty(skin, L"SkinStream", StoredProperty(file)));
    ASSERT_FALSE(skin.Empty());
    ExpectStoredSkinElements(skin.Elements());
    EXPECT_NE(skin.ButtonFaceBrush(), nullptr);
    EXPECT_EQ(WriteBinaryProperty(skin, L"SkinStream"), StoredProperty(file));

    // The combo box faces: four states of 50 x 21, button on the right; the sunken edge
    // holds them mirrored; the plain button mirrored is kept as the second picture.
    const TSkinElements& e = skin.Elements();
    ASSERT_TRUE(e.ComboButton && e.SunkEdge);
    // The button's width is in 100% units: the system's arrow at 100%.
    const int buttonWidth = MulDiv(GetSystemMetrics(SM_CXHSCROLL), kDesignDpi, SystemDpi()) + 2;
    EXPECT_EQ(e.ComboButton->Style, 2);
    EXPECT_EQ(e.ComboButton->Image.Width(), 200);
    EXPECT_EQ(e.ComboButton->Image.Height(), 21);
    EXPECT_EQ(e.ComboButton->Margins.Left, 2);
    EXPECT_EQ(e.ComboButton->Margins.Right, buttonWidth + 2);
    EXPECT_EQ(e.SunkEdge->Margins.Left, buttonWidth + 2);
    EXPECT_EQ(e.SunkEdge->Margins.Right, 2);
    EXPECT_FALSE(e.ComboButton->Image2.Empty());
    auto& faces = const_cast<TBitmap&>(e.ComboButton->Image);
    auto& mirrored = const_cast<TBitmap&>(e.SunkEdge->Image);
    EXPECT_EQ(PixelAt(faces, 10, 10), (TPixel{255, 0, 255}));  // the text area is see-through
    EXPECT_EQ(PixelAt(mirrored, 199 - 10, 10), (TPixel{255, 0, 255}));
    EXPECT_EQ(PixelAt(faces, 48, 10), PixelAt(mirrored, 151, 10));

    // The pictures drawn at twice the size are left unread while the screen runs below
    // 175% (they would cost every start four times the pixels) and read once asked for.
    if (!TDisplayScale{SystemDpi()}.PrefersDoubleArt()) {
        EXPECT_FALSE(skin.HasTwins());
        EXPECT_TRUE(e.BorderTop.Image2x.Empty());
        EXPECT_TRUE(e.SysButtons.front()->Image2x.Empty());
        ASSERT_TRUE(skin.LoadTwins());
        ExpectStoredSkinElements(skin.Elements());
    }
    EXPECT_TRUE(skin.HasTwins());
    EXPECT_FALSE(skin.LoadTwins()) << "already there";
    // They are read as pictures: the title strip's, the MDI buttons' cut at twice the
    // columns, the plain combo button's mirrored; the composed faces are composed at twice
    // the size from them too.
    EXPECT_EQ(e.BorderTop.Image2x.Width(), 2 * e.BorderTop.Image.Width());
    EXPECT_EQ(e.BorderTop.Image2x.Height(), 2 * e.BorderTop.Image.Height());
    const TDataSkinSysButton& mdi = *e.SysButtons.back();
    EXPECT_EQ(mdi.Image2x.Width(), 2 * mdi.Image.Width());
    EXPECT_EQ(mdi.Image2x.Height(), 2 * mdi.Image.Height());
    EXPECT_EQ(e.ComboButton->Image2At2x.Width(), 2 * e.ComboButton->Image2.Width());
    EXPECT_EQ(e.ComboButton->Image2x.Width(), 2 * e.ComboButton->Image.Width());
    EXPECT_EQ(e.ComboButton->Image2x.Height(), 2 * e.ComboButton->Image.Height());
    EXPECT_EQ(e.SunkEdge->Image2x.Width(), 2 * e.SunkEdge->Image.Width());
    EXPECT_EQ(PixelAt(const_cast<TBitmap&>(e.ComboButton->Image2x), 20, 20), (TPixel{255, 0, 255}));

    // A stored empty skin keeps what the component has.
    ASSERT_TRUE(ReadBinaryProperty(skin, L"SkinStream", StoredProperty({})));
    EXPECT_FALSE(skin.Empty());
}

TEST_F(SkinData, StoredSkinFromResourceAndFile)
{
    TSkinData& fromResource = NewSkin();
    ASSERT_TRUE(fromResource.LoadSkinFromResource(L"SKINSTREAM"));
    EXPECT_EQ(fromResource.SkinStream(), StoredSkinFile());
    ExpectStoredSkinElements(fromResource.Elements());
    // The program's own skin below 175%: its twins stay packed until asked for.
    if (!TDisplayScale{SystemDpi()}.PrefersDoubleArt()) {
        EXPECT_FALSE(fromResource.HasTwins());
        ASSERT_TRUE(fromResource.LoadTwins());
        EXPECT_EQ(fromResource.Elements().BorderTop.Image2x.Width(), 2 * fromResource.Elements().BorderTop.Image.Width());
        ExpectStoredSkinElements(fromResource.Elements());
    }
    // A main-window skin is handed to the manager, which is made for it and hooks window
    // creation.
    ASSERT_NE(SkinManager(), nullptr);
    EXPECT_TRUE(Manager.Registered.contains(&fromResource));
    EXPECT_TRUE(Manager.Hooked);
    EXPECT_EQ(Manager.Pending, &fromResource);
    EXPECT_FALSE(fromResource.LoadSkinFromResource(L"NO_SUCH_SKIN"));

    TSkinData& fromFile = NewSkin();
    fromFile.SetSkinFile(L"no-such-folder\\no-such.skn");
    EXPECT_TRUE(fromFile.Empty());
    const std::size_t before = fromFile.Elements().SysButtons.size();
    ASSERT_NE(before, 8u);
    Manager.RecordsAtReload.clear();
    fromFile.SetSkinFile(Utf8ToWide(KIVORA_SKIN_FILE));
    ASSERT_FALSE(fromFile.Empty());
    EXPECT_EQ(fromFile.Elements().SysButtons.size(), 8u);
    EXPECT_EQ(Manager.Pending, &fromFile);
    // With a manager, the records are re-read only after it was told to drop what points
    // into them: it is told while they are still the old ones.
    ASSERT_FALSE(Manager.RecordsAtReload.empty());
    EXPECT_EQ(Manager.RecordsAtReload.front(), before);
}

TEST_F(SkinData, LoadedRegistersAndAdjustsTheControls)
{
    const struct {
        TSkinControlTypes Before;
        TSkinControlTypes After;
    } cases[] = {
        {TSkinControlTypes::FromBits(0xFFFFF), TSkinControlTypes::FromBits(0xFFFFF) - TSkinControlTypes{xcMenuItem}},
        {TSkinControlTypes{xcMenuItem, xcSystemMenu, xcButton}, TSkinControlTypes{xcMenuItem, xcButton}},
    };
    for (const auto& c : cases) {
        TSkinData& skin = NewSkin();
        skin.SetSkinControls(c.Before);
        skin.Loaded();
        EXPECT_EQ(skin.SkinControls(), c.After);
        EXPECT_TRUE(Manager.Registered.contains(&skin));
    }
    EXPECT_TRUE(Manager.Hooked) << "a main-window skin hooks window creation";

    // An active main-window skin that failed to load turns itself off.
    TSkinData& empty = NewSkin();
    empty.SetActive(true);  // the manager exists now, but the skin is empty: nothing happens
    EXPECT_FALSE(Manager.Action.has_value());
    EXPECT_EQ(Manager.Pending, nullptr);
    empty.Loaded();
    EXPECT_FALSE(empty.Active());
    EXPECT_TRUE(Manager.Registered.contains(&empty));
    EXPECT_FALSE(Manager.Action.has_value()) << "nothing to switch on";

    // A loaded one switches the skinning on and off through the manager's delayed actions,
    // as the pending skin.
    TSkinData& good = NewSkin();
    ASSERT_TRUE(ReadBinaryProperty(good, L"SkinStream", StoredProperty(StoredSkinFile())));
    Manager.Pending = nullptr;
    good.SetActive(true);
    EXPECT_EQ(Manager.Action, saSwitchOn);
    EXPECT_EQ(Manager.Pending, &good);
    EXPECT_EQ(Manager.StartState, 1);
    Manager.Action.reset();
    good.SetActive(true);  // unchanged: nothing
    EXPECT_FALSE(Manager.Action.has_value());
    Manager.Pending = nullptr;
    good.SetActive(false);
    EXPECT_EQ(Manager.Action, saSwitchOff);
    EXPECT_EQ(Manager.Pending, &good);
    good.SetSkinningEnabled(true);
    EXPECT_TRUE(Manager.Enabled);

    // A dialog's skin switches the manager on and counts itself in.
    TSkinData& dialog = NewSkin();
    dialog.SetSkinFormtype(sfDialog);
    Manager.Enabled = false;
    const int startState = Manager.StartState;
    dialog.Loaded();
    EXPECT_TRUE(Manager.Registered.contains(&dialog));
    EXPECT_TRUE(Manager.Enabled);
    EXPECT_EQ(Manager.StartState, startState + 1);
}

TEST_F(SkinData, BadSkinsLeaveItEmpty)
{
    std::vector<std::wstring> messages;
    SetMessageBoxHook([&](const std::wstring& text, const std::wstring&, unsigned) {
        messages.push_back(text);
        return IDOK;
    });
    TSkinData& skin = NewSkin();
    ASSERT_TRUE(skin.LoadSkinFromBytes(StoredSkinFile()));
    const int faceBefore = skin.Elements().ColorButtonFace;
    const auto cut = [](std::size_t size) {
        std::vector<std::uint8_t> bytes = StoredSkinFile();
        bytes.resize(size);
        return bytes;
    };

    const std::vector<std::vector<std::uint8_t>> bad = {
        LzhPack(SkinTestData::RawArchive(19999, "a.ini", {0}, {})),  // another version: told once
        SkinTestData::Random(500, 3),                                // not a skin
        {1, 2},                                                      // shorter than a header
        cut(8000),                                                   // cut short: never "loaded"
        cut(StoredSkinFile().size() - 24),
        cut(StoredSkinFile().size() - 1),
    };
    for (const auto& bytes : bad) {
        EXPECT_FALSE(skin.LoadSkinFromBytes(bytes));
        EXPECT_TRUE(skin.Empty());
        EXPECT_EQ(skin.Elements().ColorButtonFace, faceBefore);  // the records stay as they were
    }
    EXPECT_EQ(messages, (std::vector<std::wstring>{L"This is Older Skin File\rPlease update to new version !"}));
}

TEST_F(SkinData, PicturesByMemberName)
{
    const std::string ini =
        "[Personality]\nLeft=Status.bmp\nRight=status.BMP\nTop=c:\\old\\status.bmp\nBottom=broken.bmp\n"
        "[Buttons]\nBitmap=padded.bmp\n"
        "[SunkEdge]\nImage=broken.bmp\n[ComboButton]\nImage=status.bmp\n"
        "[Colours]\nButtonFace=1 2 3\n";
    // A picture the platform would read, but whose header disagrees with its member.
    std::vector<std::uint8_t> padded = SkinTestData::Bitmap(6, 3);
    padded.insert(padded.end(), 16, 0xCC);
    TSkinData& skin = NewSkin();
    ASSERT_TRUE(skin.LoadSkinFromBytes(PackSkin({{"skin.ini", SkinTestData::Bytes(ini)},
                                                 {"status.bmp", SkinTestData::Bitmap(6, 3)},
                                                 {"broken.bmp", SkinTestData::Bytes("BM but nothing else")},
                                                 {"padded.bmp", padded}})));
    const TSkinElements& e = skin.Elements();
    EXPECT_EQ(e.BorderLeft.Image.Width(), 6);  // member names match without regard to case
    EXPECT_TRUE(e.BorderRight.Image.Empty());  // the extension must be ".bmp"
    EXPECT_EQ(e.BorderTop.Image.Height(), 3);  // folders are ignored
    EXPECT_TRUE(e.BorderBottom.Image.Empty()); // a damaged picture is a missing one
    EXPECT_TRUE(e.Buttons.Image.Empty());
    // No combo faces are composed from a missing picture: the boxes keep their own drawing.
    ASSERT_TRUE(e.ComboButton && e.SunkEdge);
    EXPECT_NE(e.ComboButton->Style, 2);
    EXPECT_EQ(e.ComboButton->Image.Width(), 6);
    EXPECT_TRUE(e.SunkEdge->Image.Empty());
    EXPECT_EQ(e.ColorButtonFace, SkinRgb(1, 2, 3));
    EXPECT_EQ(e.SysButtons.size(), 3u);
}

TEST_F(SkinData, FormFilter)
{
    TSkinData& skin = NewSkin();
    const struct {
        const wchar_t* ClassName;
        bool FastReport;
        bool Skinned;
    } cases[] = {
        {L"SysMonthCal32", false, false}, {L"sysmonthcal32", false, true}, {L"TfrDesigner", true, false},
        {L"TfrDesigner", false, true},    {L"TMainForm", true, true},
    };
    for (const auto& c : cases) {
        TSkinControlTypes controls = kDefaultSkinControls;
        skin.SetSkinControls(c.FastReport ? controls.Include(xcFastReport) : controls);
        bool doSkin = true;
        skin.FormFilter(c.ClassName, doSkin);
        EXPECT_EQ(doSkin, c.Skinned) << WideToUtf8(c.ClassName) << " " << c.FastReport;
    }
    // With a handler, the handler alone decides.
    skin.OnFormSkin = [](TObject*, const std::wstring& name, bool& doSkin) { doSkin = name == L"SysMonthCal32"; };
    bool doSkin = false;
    skin.FormFilter(L"SysMonthCal32", doSkin);
    EXPECT_TRUE(doSkin);
}
