// TSkinReader: the index of a packed skin archive. Load unpacks the LZH stream once and
// checks its header; lookups then hand out member bytes by name.
//
// Unpacked layout (little-endian): version (20000), name-list length L, two unused
// 32-bit values, L bytes of member names one per line, one 32-bit size per name, then the
// members' bytes back to back in name order.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

constexpr std::int32_t kSkinArchiveVersion = 20000;
constexpr int kSkinMaxMembers = 1001;

// Told to the user when a skin archive has another version. The reader shows no UI: the
// skin component sets OnMessage and shows the text itself.
inline constexpr char kOlderSkinMessage[] = "This is Older Skin File\rPlease update to new version !";

// Why Load refused a skin.
enum TSkinLoadError {
    seNone,
    seNoHeader,        // shorter than the 4-byte LZH length
    seTooLong,         // declares more than a skin may hold
    seCannotProduce,   // declares more than its bytes could produce
    seTruncated,       // the LZH stream ends before its declared length
    seNoArchiveHeader, // unpacks to less than the 16-byte archive header
    seOtherVersion,
    seNameList,        // the name list runs past the unpacked data
    seTooManyMembers,
    seSizeTable,       // the member sizes run past the unpacked data
    seNegativeSize,
    seSizesMismatch,   // the member sizes do not add up to the member data
};

class TSkinReader {
public:
    // Unpacks and indexes an archive. False for a wrong version (after calling OnMessage
    // with kOlderSkinMessage), for a truncated stream, and for any archive whose names,
    // sizes and data do not agree: every size non-negative, one per name, together exactly
    // the member data. The reader is then empty and Error/ErrorText say why.
    bool Load(const std::uint8_t* packed, std::size_t size);
    bool Load(const std::vector<std::uint8_t>& packed) { return Load(packed.data(), packed.size()); }

    // As Load, but unpacks the archive only as far as its last member that is not a
    // picture's twin drawn at twice the size ("name@2x.bmp"): the twins after it stay
    // packed and read as missing (TwinsLeftPacked). A program below 175% never draws them.
    // The header and size table are checked as Load checks them; anything it cannot cut
    // so (an archive with no twins at its end, or a damaged header) is loaded whole.
    bool LoadLeavingTwinsPacked(const std::vector<std::uint8_t>& packed);
    // Whether a member name (any letter case) is a picture's twin drawn at twice the size.
    static bool IsTwinName(std::string_view name);
    // The members left packed by LoadLeavingTwinsPacked (0 after Load).
    int TwinsLeftPacked() const { return MemberCount() - FUnpackedMembers; }

    // The bytes of the first member whose name equals name without regard to case.
    // Target is emptied first and stays empty when no member has that name.
    bool ExtractMember(const std::string& name, std::vector<std::uint8_t>& target) const;

    // The first member whose (lower-case) name contains fragment; the fragment is taken
    // as given, so it must be lower case. foundName keeps its value when nothing matches.
    bool FindMember(const std::string& fragment, std::vector<std::uint8_t>& target,
                    std::string& foundName) const;

    // The bytes of member index (in archive order), whatever its name.
    void CopyMember(std::size_t index, std::vector<std::uint8_t>& target) const;

    const std::vector<std::string>& Names() const { return FNames; }
    int MemberCount() const { return static_cast<int>(FNames.size()); }
    std::int32_t MemberSize(int index) const { return FMemberSizes[index]; }

    std::function<void(const std::string& message)> OnMessage;

    // After Load: why it failed (seNone after success), in words for a skin author.
    TSkinLoadError Error() const { return FError; }
    std::string ErrorText() const;
    // After a successful Load: bytes of the packed stream after its end, which were ignored.
    std::size_t TrailingBytes() const { return FTrailingBytes; }

private:
    void Clear();
    // Indexes unpacked, the first bytes of an archive of fullLength bytes: the members
    // wholly inside it can be read, the others read as missing.
    bool Index(const std::vector<std::uint8_t>& unpacked, std::size_t fullLength);
    bool Fail(TSkinLoadError error, std::uint64_t detail1 = 0, std::uint64_t detail2 = 0);

    std::vector<std::string> FNames;
    std::array<std::int32_t, kSkinMaxMembers> FMemberSizes{};
    std::vector<std::size_t> FMemberOffsets;  // start of each member in FMemberData
    std::vector<std::uint8_t> FMemberData;
    int FUnpackedMembers = 0;  // the members FMemberData holds, from the first
    std::uint8_t FHeader[16] = {};
    TSkinLoadError FError = seNone;
    std::uint64_t FErrorDetail[2] = {};  // the numbers ErrorText names
    std::size_t FTrailingBytes = 0;
};
