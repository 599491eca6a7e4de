/*
 * Unpacks an LZH-packed skin archive and builds an index from member names to member bytes. Load
 * unpacks the whole stream and passes it to Index. LoadLeavingTwinsPacked first unpacks just
 * enough to read the header, the name list and the size table, then unpacks only up to the end of
 * the last member that is not a twin, and passes that prefix to Index together with the full
 * declared length. Index checks the header and the tables against the full length and counts how
 * many members lie wholly in the bytes it was given. The lookups hand out only those members.
 * Every failure goes through Fail, which stores an error and two numbers for ErrorText.
 */
#include "skin/core/SkinReader.h"

#include "skin/core/AsciiText.h"
#include "skin/core/Lzh.h"

#include <algorithm>
#include <cstring>
#include <string_view>

namespace {

// Little-endian: the bytes 20 4E 00 00 give 0x4E20, which is 20000.
std::int32_t ReadInt32(const std::uint8_t* p)
{
    return static_cast<std::int32_t>(static_cast<std::uint32_t>(p[0]) | (static_cast<std::uint32_t>(p[1]) << 8) |
                                     (static_cast<std::uint32_t>(p[2]) << 16) |
                                     (static_cast<std::uint32_t>(p[3]) << 24));
}

}  // namespace

// FError and FErrorDetail are kept, so the reason for a failure survives the Clear that follows
// it.
void TSkinReader::Clear()
{
    FNames.clear();
    FMemberSizes.fill(0);
    FMemberOffsets.clear();
    FMemberData.clear();
    FUnpackedMembers = 0;
    std::memset(FHeader, 0, sizeof FHeader);
    FTrailingBytes = 0;
}

// Returns false so that a check can end with return Fail(...).
bool TSkinReader::Fail(TSkinLoadError error, std::uint64_t detail1, std::uint64_t detail2)
{
    FError = error;
    FErrorDetail[0] = detail1;
    FErrorDetail[1] = detail2;
    return false;
}

bool TSkinReader::Load(const std::uint8_t* packed, std::size_t size)
{
    Clear();
    FError = seNone;
    std::vector<std::uint8_t> unpacked;
    TLzhUnpackReport report;
    if (!LzhUnpack(packed, size, unpacked, &report)) {
        // Indexed by report.Failure, so the order of this table follows the values that field
        // takes.
        static const TSkinLoadError errors[] = {seNone, seNoHeader, seTooLong, seCannotProduce, seTruncated};
        // The declared length and the packed size are the two numbers the seCannotProduce text
        // names.
        return Fail(errors[report.Failure], report.DeclaredLength, size);
    }
    // The whole archive was unpacked, so the prefix and the full length agree and every member can
    // be read.
    if (!Index(unpacked, unpacked.size())) {
        // Index may have filled the names before it failed; the error it stored is kept.
        Clear();
        return false;
    }
    // Set only here: after LoadLeavingTwinsPacked it stays 0 from Clear.
    FTrailingBytes = report.TrailingBytes;
    return true;
}

bool TSkinReader::IsTwinName(std::string_view name)
{
    constexpr std::string_view kSuffix = "@2x.bmp";
    if (name.size() < kSuffix.size())
        return false;
    name.remove_prefix(name.size() - kSuffix.size());
    return std::equal(name.begin(), name.end(), kSuffix.begin(),
                      [](char a, char b) { return (a >= 'A' && a <= 'Z' ? a - 'A' + 'a' : a) == b; });
}

bool TSkinReader::LoadLeavingTwinsPacked(const std::vector<std::uint8_t>& packed)
{
    // The header, the name list and the size table are unpacked first (a few hundred
    // bytes, each step from the stream's start again); from them follows where the last
    // member that is not a twin ends, and the archive is unpacked that far. Whatever does
    // not fit this plan is loaded whole, which also reports any damage.
    const std::uint8_t* data = packed.data();
    const std::size_t size = packed.size();
    // Each unpack call decodes again from the stream's start into part, and succeeds only when
    // exactly length bytes come out.
    const std::size_t declared = LzhDeclaredLength(data, size);
    std::vector<std::uint8_t> part;
    const auto unpack = [&](std::size_t length) {
        return LzhUnpackPrefix(data, size, length, part) && part.size() == length;
    };
    // Load then reports whatever is wrong with the archive.
    if (declared < sizeof FHeader || !unpack(sizeof FHeader) || ReadInt32(part.data()) != kSkinArchiveVersion)
        return Load(packed);
    const std::int32_t nameListLength = ReadInt32(part.data() + 4);
    if (nameListLength < 0 || static_cast<std::size_t>(nameListLength) > declared - sizeof FHeader ||
        !unpack(sizeof FHeader + static_cast<std::size_t>(nameListLength)))
        return Load(packed);
    std::vector<std::string> names;
    ForEachTextLine(std::string_view(reinterpret_cast<const char*>(part.data()) + sizeof FHeader,
                                     static_cast<std::size_t>(nameListLength)),
                    [&](std::string_view line) { names.push_back(AsciiLowerCase(line)); });
    const std::size_t sizesAt = sizeof FHeader + static_cast<std::size_t>(nameListLength);
    const std::size_t dataAt = sizesAt + 4 * names.size();
    if (names.size() > kSkinMaxMembers || dataAt > declared || !unpack(dataAt))
        return Load(packed);
    std::uint64_t end = dataAt, cut = dataAt;
    for (std::size_t i = 0; i < names.size(); ++i) {
        const std::int32_t memberSize = ReadInt32(part.data() + sizesAt + 4 * i);
        if (memberSize < 0)
            return Load(packed);
        end += static_cast<std::uint64_t>(memberSize);
        if (!IsTwinName(names[i]))
            cut = end;
    }
    // When end differs from declared, the sizes disagree and Load reports it. When cut reaches
    // declared, no twin ends the archive and there is nothing to leave packed.
    if (end != declared || cut >= declared || !unpack(static_cast<std::size_t>(cut)))
        return Load(packed);
    // Load was not called on this path, so the index is reset here.
    Clear();
    FError = seNone;
    // Gets cut bytes but the declared length, so the checks match Load's and members past cut read
    // as missing.
    if (!Index(part, declared)) {
        Clear();
        return false;
    }
    return true;
}

std::string TSkinReader::ErrorText() const
{
    // a and b are the two details passed to Fail.
    const std::string a = std::to_string(FErrorDetail[0]), b = std::to_string(FErrorDetail[1]);
    switch (FError) {
    case seNone: return {};
    case seNoHeader: return "it is shorter than the 4-byte length header";
    case seTooLong: return "it declares " + a + " unpacked bytes, more than the 64 MiB a skin may hold";
    case seCannotProduce: return "it declares " + a + " unpacked bytes, more than its " + b + " bytes can hold";
    case seTruncated: return "its compressed data ends before the " + a + " bytes it declares (cut short or damaged)";
    case seNoArchiveHeader: return "it unpacks to " + a + " bytes, too few for the 16-byte archive header";
    case seOtherVersion: return "it holds a skin archive of another version (version 20000 is read)";
    case seNameList: return "its name list runs past the end of the archive";
    case seTooManyMembers: return "it names more than 1001 members";
    case seSizeTable: return "the sizes of its " + a + " members run past the end of the archive";
    case seNegativeSize: return "the size of member " + a + " of " + b + " is negative";
    case seSizesMismatch:
        return "its member sizes add up to " + a + " bytes, but the archive holds " + b + " bytes of member data";
    }
    return {};
}

bool TSkinReader::Index(const std::vector<std::uint8_t>& unpacked, std::size_t fullLength)
{
    const std::size_t total = fullLength;
    // The prefix must hold the 16-byte header, unless the whole archive is shorter than that
    // (handled next).
    if (unpacked.size() < std::min(total, sizeof FHeader))
        return Fail(seNoArchiveHeader, unpacked.size());
    if (total < sizeof FHeader)
        return Fail(seNoArchiveHeader, total);
    std::memcpy(FHeader, unpacked.data(), sizeof FHeader);
    if (ReadInt32(FHeader) != kSkinArchiveVersion) {
        if (OnMessage)
            OnMessage(kOlderSkinMessage);
        return Fail(seOtherVersion);
    }

    // Every size and offset is checked against what was unpacked before it is used.
    const std::int32_t nameListLength = ReadInt32(FHeader + 4);
    // total is at least 16 here, so the subtraction cannot wrap.
    if (nameListLength < 0 || static_cast<std::size_t>(nameListLength) > total - sizeof FHeader)
        return Fail(seNameList);
    const std::string_view nameList(reinterpret_cast<const char*>(unpacked.data()) + sizeof FHeader,
                                    static_cast<std::size_t>(nameListLength));
    bool tooMany = false;
    // A name beyond kSkinMaxMembers is not stored, so FMemberSizes (1001 entries) is never written
    // past its end.
    ForEachTextLine(nameList, [&](std::string_view line) {
        if (FNames.size() == kSkinMaxMembers)
            tooMany = true;
        else
            FNames.push_back(AsciiLowerCase(line));
    });
    if (tooMany)
        return Fail(seTooManyMembers);

    const std::size_t sizesAt = sizeof FHeader + static_cast<std::size_t>(nameListLength);
    const std::size_t dataAt = sizesAt + 4 * FNames.size();
    if (dataAt > total || dataAt > unpacked.size())
        return Fail(seSizeTable, FNames.size());
    // One size per name, none negative, together exactly the data after the table: a skin
    // whose sizes and data disagree has lost or gained bytes somewhere, and its members
    // would be cut in the wrong places.
    const std::size_t dataLength = total - dataAt;
    std::uint64_t offset = 0;
    for (std::size_t i = 0; i < FNames.size(); ++i) {
        const std::int32_t memberSize = ReadInt32(unpacked.data() + sizesAt + 4 * i);
        if (memberSize < 0)
            return Fail(seNegativeSize, i + 1, FNames.size());
        FMemberSizes[i] = memberSize;
        FMemberOffsets.push_back(static_cast<std::size_t>(offset));
        offset += static_cast<std::uint64_t>(memberSize);
    }
    // Sizes of 10 and 40 with 60 bytes after the table fail with 50 against 60.
    if (offset != dataLength)
        return Fail(seSizesMismatch, offset, dataLength);
    // The min keeps the start inside the vector.
    FMemberData.assign(unpacked.begin() + static_cast<std::ptrdiff_t>(std::min(dataAt, unpacked.size())),
                       unpacked.end());
    FUnpackedMembers = 0;
    // Stops at the first member that does not end inside FMemberData. With offsets 0, 10 and 50,
    // sizes 10, 40 and 50, and 10 bytes of data, the count is 1.
    while (FUnpackedMembers < MemberCount() &&
           FMemberOffsets[static_cast<std::size_t>(FUnpackedMembers)] +
                   static_cast<std::size_t>(FMemberSizes[static_cast<std::size_t>(FUnpackedMembers)]) <=
               FMemberData.size())
        ++FUnpackedMembers;
    return true;
}

void TSkinReader::CopyMember(std::size_t index, std::vector<std::uint8_t>& target) const
{
    // This also covers any index at or past MemberCount, since FUnpackedMembers never exceeds it.
    if (index >= static_cast<std::size_t>(FUnpackedMembers)) {
        target.clear();  // left packed
        return;
    }
    const auto first = FMemberData.begin() + static_cast<std::ptrdiff_t>(FMemberOffsets[index]);
    target.assign(first, first + FMemberSizes[index]);
}

bool TSkinReader::ExtractMember(const std::string& name, std::vector<std::uint8_t>& target) const
{
    target.clear();
    // The stored names are lower case, so lowering the wanted name makes the match ignore case.
    const std::string wanted = AsciiLowerCase(name);
    for (std::size_t i = 0; i < FNames.size(); ++i) {
        if (FNames[i] == wanted) {
            CopyMember(i, target);
            // The first name that matches decides the result. A match that is still packed gives
            // false with an empty target, and later duplicates are not looked at.
            return i < static_cast<std::size_t>(FUnpackedMembers);
        }
    }
    return false;
}

bool TSkinReader::FindMember(const std::string& fragment, std::vector<std::uint8_t>& target,
                             std::string& foundName) const
{
    target.clear();
    for (std::size_t i = 0; i < FNames.size(); ++i) {
        // Packed members are skipped, so a later unpacked member whose name matches can be
        // returned instead.
        if (i < static_cast<std::size_t>(FUnpackedMembers) && FNames[i].find(fragment) != std::string::npos) {
            CopyMember(i, target);
            foundName = FNames[i];
            return true;
        }
    }
    return false;
}
