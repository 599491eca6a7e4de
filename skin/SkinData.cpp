/*
 * Keeps a skin as a component: the packed skin bytes in FSkinStream, the elements parsed from them
 * in FElements, and settings that tell the skin manager how to apply them. The bytes come from the
 * design-time stream, a file, a resource or a caller. LoadSkin unpacks them with TSkinReader and
 * parses the ini; the parser pulls each picture back through ReadPicture while FReader points to
 * that reader. Register, SetActive and ApplySkin hand the component to the skin manager, which
 * switches skinning through scheduled actions. Each load sets FEmpty, and only a finished
 * ParseSkin clears it, so a failed load leaves the component without a skin.
 */
#include "skin/SkinData.h"
#include "framework/ScopeExit.h"

#include "skin/BitmapResource.h"
#include "skin/BitmapTransforms.h"
#include "skin/ComboFaces.h"
#include "skin/core/BmpHeader.h"
#include "skin/core/Lzh.h"
#include "skin/core/QuickIni.h"
#include "skin/Skin3rdDefaults.h"
#include "skin/SkinManagerLink.h"
#include "skin/core/SkinParser.h"
#include "skin/core/SkinReader.h"
#include "framework/DisplayScale.h"
#include "framework/Exceptions.h"
#include "framework/Filer.h"
#include "framework/Form.h"
#include "framework/MessageBox.h"
#include "framework/Resource.h"
#include "framework/Stream.h"
#include "framework/Text.h"

#include <algorithm>
#include <filesystem>

static_assert(kSysButtonFace == clBtnFace, "skin colours use the framework's system colour encoding");

const TClassInfo& TSkinData::StaticClass()
{
    // These are the streamed properties, each read through the getter and written through the
    // setter named; the event properties have no setter.
    static const TClassInfo info(L"TSkinData", &TComponent::StaticClass(), {
        BoolProp(L"Active", &TSkinData::Active, &TSkinData::SetActive),
        IntProp(L"DisableTag", &TSkinData::DisableTag, &TSkinData::SetDisableTag),
        SetProp(L"SkinControls", &TSkinData::SkinControls, &TSkinData::SetSkinControls),
        SetProp(L"Options", &TSkinData::Options, &TSkinData::SetOptions),
        ObjProp(L"Skin3rd", &TSkinData::Skin3rd, &TSkinData::SetSkin3rd),
        StrProp(L"SkinFile", &TSkinData::SkinFile, &TSkinData::SetSkinFile),
        StrProp(L"SkinStore", &TSkinData::SkinStore, &TSkinData::SetSkinStore),
        EnumProp(L"SkinFormtype", &TSkinData::SkinFormtype, &TSkinData::SetSkinFormtype),
        StrProp(L"Version", &TSkinData::Version, &TSkinData::SetVersion),
        BoolProp(L"MenuUpdate", &TSkinData::MenuUpdate, &TSkinData::SetMenuUpdate),
        BoolProp(L"MenuMerge", &TSkinData::MenuMerge, &TSkinData::SetMenuMerge),
        EventProp(L"OnFormSkin", &TSkinData::OnFormSkin),
        EventProp(L"OnSkinChanged", &TSkinData::OnSkinChanged),
        EventProp(L"OnSkinControl", &TSkinData::OnSkinControl),
    });
    return info;
}

namespace {

// No skin file is larger: a skin unpacks to at most 64 MiB, and packing never doubles it.
constexpr std::uintmax_t kMaxSkinFileSize = 2ull * kLzhMaxUnpackedLength;

// The picture source of the parser: framework bitmaps read through the skin component.
class TBitmapSource {
public:
    explicit TBitmapSource(TSkinData& skin) : FSkin(skin) {}
    void Load(TBitmap& picture, const std::string& fileName) { FSkin.ReadPicture(picture, fileName); }
    bool Twins() const { return FSkin.HasTwins(); }
    void Clear(TBitmap& picture) { picture.SetSize(0, 0); }
    void CopyColumns(TBitmap& target, const TBitmap& source, int x, int width)
    {
        // The width is clamped to the columns lying right of x. For example, with a source 100
        // wide, x 80 and width 50, 20 columns are copied; an x past the edge leaves target empty.
        TBitmap part(std::clamp(width, 0, std::max(source.Width() - x, 0)), source.Height(), pf24bit);
        if (!part.Empty())
            BitBlt(part.Canvas()->Handle(), 0, 0, part.Width(), part.Height(),
                   const_cast<TBitmap&>(source).Canvas()->Handle(), x, 0, SRCCOPY);
        target.Assign(part);
    }

private:
    TSkinData& FSkin;
};

}  // namespace

TSkinData::TSkinData(TComponent* owner) : TComponent(owner), FSkin3rd(std::make_unique<TStrings>())
{
    // The third-party list starts with the built-in defaults, and the window menu's glyphs come
    // from the LACQUERMENU bitmap with white masked out.
    for (const std::wstring& line : DefaultSkin3rd())
        FSkin3rd->Add(line);
    FMenuImages = new TImageList(this);
    TBitmap glyphs;
    if (LoadBitmapResource(glyphs, L"LACQUERMENU"))
        FMenuImages->AddMasked(glyphs, clWhite);
    // The window menu's glyphs fill the glyph box its items have at the screen's scale. The
    // list belongs to no form, so no form's layout scales it.
    FMenuImages->ChangeScale(SystemDpi(), FMenuImages->PixelsPerInch());
}

TSkinData::~TSkinData()
{
    // The component registered itself in Register and is unregistered here, so the manager no
    // longer refers to it.
    if (ISkinManager* manager = SkinManager())
        manager->UnregisterSkin(this);
}

void TSkinData::SetSkin3rd(TStrings* list)
{
    // A null list is ignored; otherwise the lines are copied and the caller keeps its list.
    if (list)
        FSkin3rd->Assign(*list);
}

std::wstring TSkinData::SkinStore() const
{
    // Only a marker is shown: "(Good)" at design time when a stream is stored, "(none)" otherwise.
    return Designing() && !FSkinStream.empty() ? L"(Good)" : L"(none)";
}

void TSkinData::DefineProperties(TFiler& filer)
{
    TComponent::DefineProperties(filer);
    filer.DefineBinaryProperty(
        L"SkinStream", [this](TStream& stream) { ReadSkinStream(stream); },
        [this](TStream& stream) { WriteSkinStream(stream); }, true);
}

void TSkinData::ReadSkinStream(TStream& stream)
{
    std::vector<std::uint8_t> bytes = stream.ReadToEnd();
    if (bytes.empty())  // no stored skin: keep what the component has
        return;
    FSkinStream = std::move(bytes);
    // Streamed bytes do not count as the component's own resource, so LoadSkin unpacks their twins
    // too. The skin is parsed at run time only.
    FOwnResource = false;
    if (!Designing())
        LoadSkin();
}

void TSkinData::WriteSkinStream(TStream& stream)
{
    if (!FSkinStream.empty())
        stream.WriteBuffer(FSkinStream.data(), FSkinStream.size());
}

bool TSkinData::LoadSkin()
{
    FEmpty = true;
    if (Designing())
        return false;
    try {
        TSkinReader reader;
        reader.OnMessage = [](const std::string& message) { ShowMessage(AnsiToWide(message)); };
        // Twins are unpacked when asked for before or when the screen's scale prefers double art.
        // Only a skin from the component's own resource may otherwise leave them packed; skins
        // from any other source are always unpacked whole.
        const bool twins = FTwinsWanted || TDisplayScale{SystemDpi()}.PrefersDoubleArt();
        if (!(twins || !FOwnResource ? reader.Load(FSkinStream) : reader.LoadLeavingTwinsPacked(FSkinStream)))
            return false;
        // Whatever points into the records (title-bar buttons of skinned forms) goes first.
        if (ISkinManager* manager = SkinManager()) {
            manager->SetPendingSkin(this);
            manager->PrepareSkinReload();
        }
        TQuickIni ini;
        LoadSkinIni(reader, ini);
        // FReader is valid only during ParseSkin, because the reader is local. The scope guard
        // resets it even when parsing throws.
        FTwins = twins;
        FReader = &reader;
        const TScopeExit forget([this] { FReader = nullptr; });
        ParseSkin(ini);
    } catch (const EError&) {
        return false;  // out of memory for a picture: the skin stays empty, nothing is skinned
    }
    return !FEmpty;
}

bool TSkinData::LoadTwins()
{
    if (FTwins || FEmpty)
        return false;
    // The twins were left packed: an archive damaged only there must not cost the windows
    // the skin they have, so it is unpacked whole once before the records are read anew.
    TSkinReader whole;
    // If the whole archive fails to unpack, false is returned before anything changes, and the
    // current skin is kept.
    if (!whole.Load(FSkinStream))
        return false;
    FTwinsWanted = true;
    return LoadSkin();
}

void TSkinData::ParseSkin(const TQuickIni& ini)
{
    TBitmapSource pictures(*this);
    ParseSkinElements(FElements, ini, pictures);
    // The mirrored pictures must be made before ComposeComboFaces, which replaces the button's
    // Image and Image2x with the composed faces.
    if (FElements.ComboButton && !FElements.ComboButton->Image.Empty()) {
        // The mirrored button, and its twin from the button's twin when there is one.
        const auto mirror = [](TBitmap& mirrored, const TBitmap& source) {
            // Clearing first means a skin without a twin keeps no mirrored twin from an earlier
            // load.
            mirrored.SetSize(0, 0);
            if (source.Empty())
                return;
            mirrored.Assign(source);
            mirrored.SetPixelFormat(pf24bit);
            MirrorBitmap(mirrored);
        };
        mirror(FElements.ComboButton->Image2, FElements.ComboButton->Image);
        mirror(FElements.ComboButton->Image2At2x, FElements.ComboButton->Image2x);
    }
    ComposeComboFaces(FElements);
    // The brush is remade at each parse; ColorToRGB turns a system colour into its current RGB
    // value.
    FButtonFaceBrush.reset(CreateSolidBrush(ColorToRGB(FElements.ColorButtonFace)));
    FEmpty = false;
}

void TSkinData::ReadPicture(TBitmap& picture, const std::string& fileName)
{
    picture.SetSize(0, 0);
    const std::optional<std::string> member = SkinPictureMemberName(fileName);
    std::vector<std::uint8_t> bytes;
    // Outside a parse (no reader), with no member name, or with a missing member, the picture
    // stays empty.
    if (!FReader || !member || !FReader->ExtractMember(*member, bytes))
        return;
    // A member that is not a whole, sane BMP is a missing picture: its element falls back
    // to default drawing instead of drawing whatever the damaged bytes hold.
    TBmpHeader header;
    if (CheckSkinBitmap(bytes.data(), bytes.size(), header) != bpNone)
        return;
    try {
        TMemoryStream stream(std::move(bytes));
        picture.LoadFromStream(stream);
    } catch (const EInvalidGraphic&) {
        picture.SetSize(0, 0);  // a damaged picture is a missing one
    }
}

bool TSkinData::LoadSkinFromBytes(std::vector<std::uint8_t> packed)
{
    FOwnResource = false;
    return LoadPacked(std::move(packed));
}

bool TSkinData::LoadPacked(std::vector<std::uint8_t> packed)
{
    FEmpty = true;
    FSkinStream = std::move(packed);
    const bool loaded = LoadSkin();
    // The skin is applied at once only for the main-form type; the other types are applied when
    // their form registers.
    if (loaded && FSkinFormtype == sfMainform)
        ApplySkin();
    return loaded;
}

bool TSkinData::LoadSkinFromResource(const std::wstring& name)
{
    std::vector<std::uint8_t> packed;
    try {
        packed = ReadRcData(name);
    } catch (const EReadError&) {
        return false;
    }
    // The flag is set only after the resource has been read, so a missing resource changes
    // nothing.
    FOwnResource = true;
    return LoadPacked(std::move(packed));
}

void TSkinData::SetSkinFile(const std::wstring& fileName)
{
    FEmpty = true;
    FSkinFile = fileName;
    // At design time a file name only drops the stored stream, and nothing is loaded.
    if (Designing()) {
        if (!fileName.empty())
            FSkinStream.clear();
        return;
    }
    std::error_code ec;
    const std::filesystem::path path(fileName);
    // A missing, non-regular, unmeasurable or oversized file leaves the component empty, though
    // FSkinFile keeps the name.
    if (fileName.empty() || !std::filesystem::is_regular_file(path, ec))
        return;
    const std::uintmax_t size = std::filesystem::file_size(path, ec);
    if (ec || size > kMaxSkinFileSize)
        return;
    std::vector<std::uint8_t> bytes;
    try {
        TFileStream file(fileName, fmOpenRead);
        bytes = file.ReadToEnd();
    } catch (const EError&) {
        return;  // unreadable: the component stays without a skin
    }
    LoadSkinFromBytes(std::move(bytes));
}

void TSkinData::Loaded()
{
    TComponent::Loaded();
    // Registration waits until streaming has finished, so every property is set by then.
    if (!Designing())
        Register();
}

void TSkinData::Register()
{
    ISkinManager* manager = EnsureSkinManager();
    if (manager)
        manager->RegisterSkin(this);
    // Only-this-form and dialog skins enable the manager, raise its start state and skin the owner
    // form's window at once, without the hook.
    if (FSkinFormtype == sfOnlyThisForm || FSkinFormtype == sfDialog) {
        if (!manager)
            return;
        manager->SetEnabled(true);
        manager->SetStartState(manager->StartState() + 1);
        if (auto* form = As<TCustomForm>(Owner()))
            manager->SkinWindow(form->Handle());
        return;
    }
    if (manager)
        manager->InstallHook();
    if (FActive) {
        // An active flag with no loaded skin is reset; otherwise skinning is switched on after
        // 250.
        if (FEmpty)
            FActive = false;
        else if (manager)
            manager->ScheduleAction(saSwitchOn, 250);
    }
    // Menu items are skinned with the main menu; without it the window menu is not.
    if (FSkinControls.Contains(xcMainMenu))
        FSkinControls.Exclude(xcMenuItem);
    else
        FSkinControls.Exclude(xcSystemMenu);
}

void TSkinData::SetActive(bool active)
{
    if (active == FActive)
        return;
    FActive = active;
    ISkinManager* manager = SkinManager();
    // While streaming, only the flag is recorded; Register acts on it later from Loaded.
    if (Designing() || Reading() || !manager)
        return;
    switch (FSkinFormtype) {
    case sfMainform:
        if (active) {
            if (FEmpty)
                return;
            manager->ScheduleAction(saSwitchOn, 250);
            manager->SetStartState(snStarted);
        } else {
            manager->ScheduleAction(saSwitchOff, 250);
        }
        // For the main form, switching on with no skin does nothing at all, while switching off
        // always proceeds.
        manager->SetPendingSkin(this);
        break;
    case sfOnlyThisForm:
        manager->SetPendingSkin(this);
        if (active && FEmpty)
            return;
        manager->ScheduleAction(active ? saSwitchOn : saSwitchOff, 250);
        break;
    case sfDialog:
        break;
    }
}

void TSkinData::ApplySkin()
{
    if (Designing() || Reading())
        return;
    // Without a manager the component registers first. A reapply is scheduled only once the
    // manager has started.
    if (!SkinManager())
        Register();
    ISkinManager* manager = SkinManager();
    if (!manager)
        return;
    manager->SetPendingSkin(this);
    manager->PrepareSkinReload();
    if (manager->StartState() == snStarted)
        manager->ScheduleAction(saReapply, 250);
}

void TSkinData::FormFilter(const std::wstring& className, bool& doSkin)
{
    // A handler replaces the default filter entirely.
    if (OnFormSkin) {
        OnFormSkin(this, className, doSkin);
        return;
    }
    // By default the month calendar is never skinned, and classes starting with Tfr are skipped
    // when xcFastReport is set.
    if (className == L"SysMonthCal32" || (FSkinControls.Contains(xcFastReport) && className.starts_with(L"Tfr")))
        doSkin = false;
}

void TSkinData::SetSkinningEnabled(bool enabled)
{
    if (ISkinManager* manager = SkinManager())
        manager->SetEnabled(enabled);
}
