// Skin archive lookups and the rejection of archives that do not fit their own bytes.
#include "skin/core/LzhEncoder.h"
#include "skin/core/SkinArchiveWriter.h"
#include "skin/core/SkinReader.h"
#include "SkinTestData.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using TBytes = std::vector<std::uint8_t>;
using SkinTestData::Bytes;

TBytes Member(const TSkinReader& reader, const std::string& name)
{
    TBytes out{0xEE};  // lookups must empty the target first
    reader.ExtractMember(name, out);
    return out;
}

}  // namespace

TEST(SkinReader, LooksUpMembersByNameAndFragment)
{
    const TBytes packed = PackSkin({
        {"Status.BMP", Bytes("status picture")},
        {"skin.ini.bak", Bytes("old settings")},
        {"empty.bmp", {}},
        {"skin.ini", Bytes("[Personality]")},
        {"twice.bmp", Bytes("first")},
        {"TWICE.bmp", Bytes("second")},
    });
    TSkinReader reader;
    ASSERT_TRUE(reader.Load(packed));
    EXPECT_EQ(reader.MemberCount(), 6);
    EXPECT_EQ(reader.Names()[0], "status.bmp");

    EXPECT_EQ(Member(reader, "Status.bmp"), Bytes("status picture"));  // any letter case
    EXPECT_EQ(Member(reader, "status"), TBytes{});                      // exact names only
    EXPECT_EQ(Member(reader, "twice.bmp"), Bytes("first"));             // first of two equal names

    TBytes target{1, 2, 3};
    EXPECT_TRUE(reader.ExtractMember("EMPTY.bmp", target));  // found, but has no bytes
    EXPECT_TRUE(target.empty());

    std::string found = "unchanged";
    ASSERT_TRUE(reader.FindMember(".ini", target, found));  // first name containing it
    EXPECT_EQ(found, "skin.ini.bak");
    EXPECT_EQ(target, Bytes("old settings"));

    found = "unchanged";
    EXPECT_FALSE(reader.FindMember(".INI", target, found));  // the fragment is not lower-cased
    EXPECT_EQ(found, "unchanged");
    EXPECT_TRUE(target.empty());
}

TEST(SkinReader, NameListLines)
{
    // A line break at the end adds no member; an empty line inside is a member named "".
    const TBytes data = Bytes("AAbbbC");
    const TBytes twoMembers = Bytes("AAbbb");
    {
        TSkinReader reader;
        ASSERT_TRUE(reader.Load(LzhPack(SkinTestData::RawArchive(20000, "a\r\nb\r\n", {2, 3}, twoMembers))));
        EXPECT_EQ(reader.Names(), (std::vector<std::string>{"a", "b"}));
    }
    {
        TSkinReader reader;
        ASSERT_TRUE(reader.Load(LzhPack(SkinTestData::RawArchive(20000, "a\n\rB\rc", {2, 0, 3, 1}, data))));
        EXPECT_EQ(reader.Names(), (std::vector<std::string>{"a", "", "b", "c"}));
        EXPECT_EQ(Member(reader, "c"), Bytes("C"));
        EXPECT_EQ(Member(reader, "B"), Bytes("bbb"));
    }
    {
        // A zero byte ends the name list text.
        TSkinReader reader;
        ASSERT_TRUE(reader.Load(LzhPack(SkinTestData::RawArchive(20000, std::string("a\r\nb\0c", 6), {2, 3}, twoMembers))));
        EXPECT_EQ(reader.Names(), (std::vector<std::string>{"a", "b"}));
    }
}

TEST(SkinReader, WrongVersionReportsTheMessageAndLoadsNothing)
{
    for (std::int32_t version : {0, 19999, 20001, -20000}) {
        TSkinReader reader;
        std::vector<std::string> messages;
        reader.OnMessage = [&](const std::string& m) { messages.push_back(m); };
        EXPECT_FALSE(reader.Load(LzhPack(SkinTestData::RawArchive(version, "a.bmp", {1}, {7}))));
        ASSERT_EQ(messages.size(), 1u) << version;
        EXPECT_EQ(messages[0], "This is Older Skin File\rPlease update to new version !");
        EXPECT_EQ(reader.MemberCount(), 0);
        EXPECT_EQ(Member(reader, "a.bmp"), TBytes{});
    }
}

TEST(SkinReader, RejectsArchivesWhoseTableDisagreesWithTheirBytes)
{
    auto nameList = [](int count) {
        std::string names;
        for (int i = 0; i < count; ++i) {
            names += 'm';
            names += std::to_string(i);
            names += "\r\n";
        }
        return names;
    };
    const std::string manyNames = nameList(1002), mostNames = nameList(1001);

    auto header = [](std::int32_t version, std::int32_t nameListLength) {
        TBytes out;
        for (std::int32_t v : {version, nameListLength, 0, 0})
            for (int i = 0; i < 4; ++i)
                out.push_back(static_cast<std::uint8_t>(static_cast<std::uint32_t>(v) >> (8 * i)));
        return out;
    };
    struct TCase {
        const char* Name;
        TBytes Unpacked;
        TSkinLoadError Error;
    };
    const TCase cases[] = {
        {"shorter than the header", {0x20, 0x4E, 0, 0, 3}, seNoArchiveHeader},
        {"negative name-list length", header(20000, -5), seNameList},
        {"name list past the end", header(20000, 100), seNameList},
        {"sizes past the end", SkinTestData::RawArchive(20000, "a\r\nb\r\nc", {1}, {}), seSizeTable},
        {"negative member size", SkinTestData::RawArchive(20000, "a\r\nb", {-1, 2}, Bytes("xy")), seNegativeSize},
        {"member sizes past the data", SkinTestData::RawArchive(20000, "a\r\nb", {1, 2}, Bytes("xy")), seSizesMismatch},
        {"sizes summing above 2 GiB", SkinTestData::RawArchive(20000, "a\r\nb", {0x7FFFFFFF, 0x7FFFFFFF}, Bytes("xy")),
         seSizesMismatch},
        // More data than the sizes account for: bytes were lost from a size or added.
        {"data longer than the sizes", SkinTestData::RawArchive(20000, "a", {1}, Bytes("xyz")), seSizesMismatch},
        {"fewer names than sizes", SkinTestData::RawArchive(20000, "a", {1, 2}, Bytes("xyz")), seSizesMismatch},
        {"1002 members", SkinTestData::RawArchive(20000, manyNames, std::vector<std::int32_t>(1002, 0), {}),
         seTooManyMembers},
        {"1001 members", SkinTestData::RawArchive(20000, mostNames, std::vector<std::int32_t>(1001, 0), {}), seNone},
        {"no members at all", SkinTestData::RawArchive(20000, "", {}, {}), seNone},
        {"sizes adding up", SkinTestData::RawArchive(20000, "a\r\n\r\nb", {1, 0, 2}, Bytes("xyz")), seNone},
    };
    for (const TCase& c : cases) {
        TSkinReader reader;
        EXPECT_EQ(reader.Load(LzhPack(c.Unpacked)), c.Error == seNone) << c.Name;
        EXPECT_EQ(reader.Error(), c.Error) << c.Name;
        EXPECT_EQ(reader.ErrorText().empty(), c.Error == seNone) << c.Name;
        if (c.Error != seNone) {
            EXPECT_EQ(reader.MemberCount(), 0) << c.Name;
        }
    }
    TSkinReader reader;
    EXPECT_FALSE(reader.Load(TBytes{1, 2}));  // not even an LZH header
    EXPECT_EQ(reader.Error(), seNoHeader);
}

TEST(SkinReader, EveryCutOfASkinIsRefused)
{
    // A small but real skin: INI text and two pictures. Cut at every length, it never
    // loads (the compressed data always ends too early); with bytes added after its end,
    // it loads as before and says how many were ignored.
    const TBytes packed = PackSkin({
        {"skin.ini", Bytes("[Personality]\r\nTop=top.bmp\r\nLeft=left.bmp\r\n")},
        {"top.bmp", SkinTestData::Bitmap(40, 12)},
        {"left.bmp", SkinTestData::Bitmap(4, 30)},
    });
    for (std::size_t size = 0; size < packed.size(); ++size) {
        TSkinReader reader;
        ASSERT_FALSE(reader.Load(packed.data(), size)) << "cut to " << size << " of " << packed.size();
        EXPECT_EQ(reader.MemberCount(), 0);
        EXPECT_TRUE(reader.Error() == seTruncated || reader.Error() == seCannotProduce || reader.Error() == seNoHeader)
            << size << ": " << reader.ErrorText();
    }
    TSkinReader reader;
    TBytes longer = packed;
    longer.insert(longer.end(), 24, 0x5A);
    ASSERT_TRUE(reader.Load(longer));
    EXPECT_EQ(reader.TrailingBytes(), 24u);
    EXPECT_EQ(Member(reader, "top.bmp"), SkinTestData::Bitmap(40, 12));
}

TEST(SkinReader, WriterRefusesWhatNoReaderCouldIndex)
{
    EXPECT_THROW(BuildSkinArchive({{"bad\r\nname", {}}}), std::invalid_argument);
    EXPECT_THROW(BuildSkinArchive(std::vector<TSkinMember>(1002)), std::invalid_argument);
}

// Below 175% the program's own skin is unpacked only as far as its last member that is not
// a twin drawn at twice the size: the twins at its end stay packed and read as missing.
TEST(SkinReader, TwinsAtTheEndStayPacked)
{
    const TBytes big = SkinTestData::Mixed(20000);
    const TBytes packed = PackSkin({
        {"skin.ini", Bytes("[Personality]")},
        {"Top.bmp", Bytes("top")},
        {"inner@2x.bmp", Bytes("a twin among the pictures")},
        {"Left.bmp", Bytes("left")},
        {"Top@2X.bmp", big},
        {"Left@2x.bmp", Bytes("left twice")},
    });
    TSkinReader reader;
    ASSERT_TRUE(reader.LoadLeavingTwinsPacked(packed));
    EXPECT_EQ(reader.MemberCount(), 6);
    EXPECT_EQ(reader.TwinsLeftPacked(), 2);
    EXPECT_EQ(Member(reader, "left.bmp"), Bytes("left"));
    EXPECT_EQ(Member(reader, "inner@2x.bmp"), Bytes("a twin among the pictures"));  // not at the end
    TBytes target{1};
    EXPECT_FALSE(reader.ExtractMember("top@2x.bmp", target));
    EXPECT_TRUE(target.empty());
    std::string found = "unchanged";
    EXPECT_FALSE(reader.FindMember("left@", target, found));
    EXPECT_EQ(found, "unchanged");

    // Loaded whole, the twins are there.
    ASSERT_TRUE(reader.Load(packed));
    EXPECT_EQ(reader.TwinsLeftPacked(), 0);
    EXPECT_EQ(Member(reader, "Top@2x.bmp"), big);

    // An archive without twins at its end, and a damaged header, load whole: the
    // same answers and errors as Load.
    const TBytes noTwins = PackSkin({{"skin.ini", Bytes("x")}, {"a@2x.bmp", Bytes("y")}, {"a.bmp", Bytes("z")}});
    ASSERT_TRUE(reader.LoadLeavingTwinsPacked(noTwins));
    EXPECT_EQ(reader.TwinsLeftPacked(), 0);
    EXPECT_EQ(Member(reader, "a@2x.bmp"), Bytes("y"));
    const TBytes otherVersion = LzhPack(SkinTestData::RawArchive(19999, "a.ini", {0}, {}));
    EXPECT_FALSE(reader.LoadLeavingTwinsPacked(otherVersion));
    EXPECT_EQ(reader.Error(), seOtherVersion);

    // The bytes of the packed twins are not read: a stream cut inside them still gives the
    // pictures (which is why only the program's own skin is loaded so), while Load refuses it.
    TBytes cut = packed;
    cut.resize(cut.size() - 40);
    EXPECT_FALSE(reader.Load(cut));
    ASSERT_TRUE(reader.LoadLeavingTwinsPacked(cut));
    EXPECT_EQ(Member(reader, "left.bmp"), Bytes("left"));
}
