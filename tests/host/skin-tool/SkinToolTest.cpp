// The skin tool on small fixtures: round trips through pack/unpack, the JSON of info, and
// clear failures (message and exit code) on everything that is not a good skin file.
#include "skin/core/LzhEncoder.h"
#include "skin/core/SkinArchiveWriter.h"
#include "SkinFileIo.h"
#include "SkinTool.h"
#include "SkinTestData.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <sstream>

namespace fs = std::filesystem;
using TBytes = std::vector<std::uint8_t>;

namespace {

// The exit code of one run of the tool, and everything it wrote to standard output and standard
// error.
struct TRun {
    int Exit;
    std::string Out, Err;
};

// Runs the tool in-process with string streams in place of the console, so a test can read both
// outputs.
TRun RunTool(const std::vector<std::string>& args)
{
    std::ostringstream out, err;
    const int exit = RunSkinTool(args, out, err);
    return {exit, out.str(), err.str()};
}

class SkinTool : public testing::Test {
protected:
    void SetUp() override
    {
        // The folder name joins the run's random seed and the test's name, so each test has its
        // own folder. Anything left by an earlier run is removed first.
        Dir = fs::temp_directory_path() / ("kivora-skin-test-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) +
                                           "-" + testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(Dir);
        fs::create_directories(Dir / "in");
        // The fixture holds an INI naming Top.bmp, a 12 by 6 bitmap, an empty file and an empty
        // subfolder. The names are in mixed case to show how the tool treats case.
        WriteWholeFile(Dir / "in" / "Skin.ini", SkinTestData::Bytes("[Personality]\r\nTop=Top.bmp\r\n"));
        WriteWholeFile(Dir / "in" / "Top.bmp", SkinTestData::Bitmap(12, 6));
        WriteWholeFile(Dir / "in" / "empty.bmp", {});
        fs::create_directories(Dir / "in" / "sub");
    }
    void TearDown() override { fs::remove_all(Dir); }

    // Paths are given to the tool as UTF-8 strings.
    std::string P(const std::string& relative) const { return PathToUtf8(Dir / relative); }

    fs::path Dir;
};

}  // namespace

TEST_F(SkinTool, PackListUnpackRoundTrip)
{
    const TRun pack = RunTool({"pack", P("in"), P("a.skn")});
    ASSERT_EQ(pack.Exit, 0) << pack.Err;
    // The subfolder does not stop the pack: it is reported, and the exit code is still 0.
    EXPECT_NE(pack.Err.find("'sub': not a file"), std::string::npos);  // folders are skipped, said so

    const TRun list = RunTool({"list", P("a.skn")});
    ASSERT_EQ(list.Exit, 0) << list.Err;
    // One name and size per line, tab-separated. The INI's 28 bytes are "[Personality]" (13),
    // "Top=Top.bmp" (11) and two CR LF pairs (4).
    EXPECT_EQ(list.Out, "skin.ini\t28\nempty.bmp\t0\ntop.bmp\t270\n");  // INI first, names lower case

    // Unpacking into out/deeper creates both folders. The members come out under their lower-case
    // names with the bytes that went in, the empty one included.
    const TRun unpack = RunTool({"unpack", P("a.skn"), P("out/deeper")});
    ASSERT_EQ(unpack.Exit, 0) << unpack.Err;
    EXPECT_EQ(ReadWholeFile(Dir / "out" / "deeper" / "top.bmp"), ReadWholeFile(Dir / "in" / "Top.bmp"));
    EXPECT_EQ(ReadWholeFile(Dir / "out" / "deeper" / "skin.ini"), ReadWholeFile(Dir / "in" / "Skin.ini"));
    EXPECT_TRUE(ReadWholeFile(Dir / "out" / "deeper" / "empty.bmp").empty());
}

TEST_F(SkinTool, InfoDescribesMembersAndSettings)
{
    ASSERT_EQ(RunTool({"pack", P("in"), P("a.skn")}).Exit, 0);
    const TRun info = RunTool({"info", P("a.skn")});
    ASSERT_EQ(info.Exit, 0) << info.Err;
    // Each fragment is searched for in the JSON text, not parsed, so the line breaks and
    // indentation in the borderTop fragment must match the output exactly. Values the INI does not
    // set, such as buttonFace or fontHeight, show the defaults the tool reports.
    const char* const expected[] = {
        "\"skinName\": \"\"",  "\"iniMember\": \"skin.ini\"", "\"name\": \"top.bmp\"", "\"width\": 12",
        "\"height\": 6",       "\"bitsPerPixel\": 24",        "\"name\": \"Personality\"", "\"top\": \"Top.bmp\"",
        // The parsed records: the top border with its picture, defaults where the skin is silent.
        ("\"borderTop\": {\n      \"name\": \"Top\",\n      \"image\": {\n        \"member\": \"top.bmp\",\n"
         "        \"width\": 12,\n        \"height\": 6\n      },\n      \"frameCount\": 1,"),
        "\"buttonFace\": \"system 15\"", "\"tabs\": null", "\"action\": 7", "\"fontHeight\": 14",
    };
    for (const char* text : expected)
        EXPECT_NE(info.Out.find(text), std::string::npos) << text << "\n" << info.Out;
}

TEST_F(SkinTool, BadFilesFailWithAMessage)
{
    // Writes a fixture file into the test's folder.
    auto put = [&](const char* name, const TBytes& bytes) { WriteWholeFile(Dir / name, bytes); };
    ASSERT_EQ(RunTool({"pack", P("in"), P("good.skn")}).Exit, 0);
    TBytes good = ReadWholeFile(Dir / "good.skn");
    put("empty.skn", {});
    put("short.skn", {1, 2});
    // Its first four bytes declare a length beyond the 64 MiB a skin may hold.
    put("huge.skn", {0xFF, 0xFF, 0xFF, 0x7F, 1, 2, 3});
    // A fortieth of a good file is too short to decode at all. Half a file, or all but the last
    // byte, decodes to fewer bytes than the header declares.
    put("truncated.skn", TBytes(good.begin(), good.begin() + static_cast<std::ptrdiff_t>(good.size() / 40)));
    put("half.skn", TBytes(good.begin(), good.begin() + static_cast<std::ptrdiff_t>(good.size() / 2)));
    put("lastbyte.skn", TBytes(good.begin(), good.end() - 1));
    put("random.skn", SkinTestData::Random(3000, 5));
    // Archives built by hand and compressed: one the tool takes for another version, and one whose
    // two members declare 5 + 5 = 10 bytes while only the 2 bytes {1, 2} follow.
    put("old.skn", LzhPack(SkinTestData::RawArchive(19000, "a.bmp", {0}, {})));
    put("table.skn", LzhPack(SkinTestData::RawArchive(20000, "a.bmp\r\nb.bmp", {5, 5}, {1, 2})));

    const struct {
        const char* File;
        const char* Message;
    } cases[] = {
        {"missing.skn", "no such file"},
        {"empty.skn", "shorter than the 4-byte length header"},
        {"short.skn", "shorter than the 4-byte length header"},
        {"huge.skn", "more than the 64 MiB"},
        {"truncated.skn", "is not a skin file"},
        {"half.skn", "bytes it declares (cut short or damaged)"},
        {"lastbyte.skn", "bytes it declares (cut short or damaged)"},
        {"random.skn", "is not a skin file"},
        {"old.skn", "another version"},
        {"table.skn", "member sizes add up to 10 bytes, but the archive holds 2"},
    };
    // Every bad file must fail the same way under list, info and unpack: exit code 1, the expected
    // text, nothing on standard output and exactly one line on standard error.
    for (const auto& c : cases)
        for (const char* command : {"list", "info", "unpack"}) {
            std::vector<std::string> args = {command, P(c.File)};
            // unpack also needs a target folder. No failing run may create it, which is checked
            // after the loop.
            if (std::string(command) == "unpack")
                args.push_back(P("never"));
            const TRun run = RunTool(args);
            EXPECT_EQ(run.Exit, 1) << command << " " << c.File;
            EXPECT_NE(run.Err.find(c.Message), std::string::npos) << command << " " << c.File << ": " << run.Err;
            EXPECT_TRUE(run.Out.empty()) << command << " " << c.File;
            EXPECT_EQ(std::count(run.Err.begin(), run.Err.end(), '\n'), 1) << run.Err;  // one line
        }
    EXPECT_FALSE(fs::exists(Dir / "never"));
}

TEST_F(SkinTool, BytesAfterTheEndAreAWarningAndIgnored)
{
    ASSERT_EQ(RunTool({"pack", P("in"), P("good.skn")}).Exit, 0);
    TBytes longer = ReadWholeFile(Dir / "good.skn");
    // Five bytes are appended after a good file's compressed data.
    longer.insert(longer.end(), {1, 2, 3, 4, 5});
    WriteWholeFile(Dir / "longer.skn", longer);
    const TRun run = RunTool({"unpack", P("longer.skn"), P("out")});
    // The trailing bytes give a warning naming the file and the count, but the unpack succeeds and
    // the members are intact.
    EXPECT_EQ(run.Exit, 0) << run.Err;
    EXPECT_NE(run.Err.find("warning: '" + P("longer.skn") + "' has 5 bytes after the end of its compressed data"),
              std::string::npos)
        << run.Err;
    EXPECT_EQ(ReadWholeFile(Dir / "out" / "top.bmp"), ReadWholeFile(Dir / "in" / "Top.bmp"));
}

TEST_F(SkinTool, PackWarnsAboutWhatTheEngineCannotUseAndStrictRefusesIt)
{
    // A skin the engine can use whole: frame pictures and the three caption buttons.
    const fs::path whole = Dir / "whole";
    fs::create_directories(whole);
    // TopFrame=2 sits alongside four border pictures. The loop adds three [Button] sections whose
    // Action values are 0, 2 and 1, each with its own 30 by 10 picture named after the action.
    std::string ini = "[Personality]\r\nTop=t.bmp\r\nTopFrame=2\r\nLeft=l.bmp\r\nRight=r.bmp\r\nBottom=b.bmp\r\n";
    const char* const buttons[] = {"0", "2", "1"};
    for (const char* action : buttons) {
        ini += std::string("[Button") + action + "]\r\nAction=" + action + "\r\nButtonImage=b" + action + ".bmp\r\n";
        WriteWholeFile(whole / (std::string("b") + action + ".bmp"), SkinTestData::Bitmap(30, 10));
    }
    WriteWholeFile(whole / "skin.ini", SkinTestData::Bytes(ini));
    for (const char* border : {"t.bmp", "l.bmp", "r.bmp", "b.bmp"})
        WriteWholeFile(whole / border, SkinTestData::Bitmap(8, 8));
    // With --strict any warning would stop the pack, so a zero exit and an empty standard error
    // show that this skin raises no warning.
    const TRun clean = RunTool({"pack", "--strict", P("whole"), P("whole.skn")});
    EXPECT_EQ(clean.Exit, 0) << clean.Err;
    EXPECT_TRUE(clean.Err.empty()) << clean.Err;

    struct TCase {
        const char* Name;
        std::function<void(const fs::path&)> Damage;
        const char* Warning;
    };
    // Each case spoils one thing in a copy of that skin and names the warning it must raise.
    // Removing b0.bmp, the picture of the Action=0 button, is what leaves no close picture.
    const TCase cases[] = {
        {"garbage bitmap", [](const fs::path& d) { WriteWholeFile(d / "l.bmp", SkinTestData::Bytes("BMgarbage")); },
         "'l.bmp' is not a valid BMP"},
        {"cut bitmap",
         [](const fs::path& d) {
             TBytes cut = SkinTestData::Bitmap(8, 8);
             cut.resize(cut.size() - 3);
             WriteWholeFile(d / "r.bmp", cut);
         },
         "'r.bmp' is not a valid BMP, the file size in its BMP header is not the member's size"},
        {"empty INI", [](const fs::path& d) { WriteWholeFile(d / "skin.ini", {}); }, "'skin.ini' is empty"},
        {"no INI", [](const fs::path& d) { fs::remove(d / "skin.ini"); }, "there is no INI text"},
        {"no [Personality]",
         [](const fs::path& d) { WriteWholeFile(d / "skin.ini", SkinTestData::Bytes("[Colours]\r\nButtonFace=1 2 3\r\n")); },
         "the INI text has no [Personality] section: every window keeps the platform's frame"},
        {"no close picture", [](const fs::path& d) { fs::remove(d / "b0.bmp"); }, "no title-bar button has a close picture"},
    };
    for (const TCase& c : cases) {
        const fs::path folder = Dir / "damaged";
        // The damaged folder is rebuilt from the whole skin for every case, so each case starts
        // from a skin with only its own damage.
        fs::remove_all(folder);
        fs::copy(whole, folder);
        c.Damage(folder);
        // Without --strict the damage only warns: exit code 0, and the warning is prefixed with
        // the tool's name.
        const TRun warned = RunTool({"pack", P("damaged"), P("warned.skn")});
        EXPECT_EQ(warned.Exit, 0) << c.Name << ": " << warned.Err;
        EXPECT_NE(warned.Err.find(std::string("kivora-skin: warning: ") + c.Warning), std::string::npos)
            << c.Name << ": " << warned.Err;
        // The old output is removed first, so its absence afterwards proves that this refused run
        // wrote nothing. Here --strict comes after the folder, where above it came before.
        fs::remove(Dir / "strict.skn");
        const TRun refused = RunTool({"pack", P("damaged"), "--strict", P("strict.skn")});
        EXPECT_EQ(refused.Exit, 1) << c.Name;
        EXPECT_NE(refused.Err.find("not packed (--strict)"), std::string::npos) << c.Name << ": " << refused.Err;
        EXPECT_FALSE(fs::exists(Dir / "strict.skn")) << c.Name;
    }
}

TEST_F(SkinTool, InfoTellsWhatTheEngineDrawsAndWhatFallsBack)
{
    // The INI now adds a scrollbar picture that is not a valid BMP, and tabs whose picture is the
    // packed top.bmp.
    WriteWholeFile(Dir / "in" / "Skin.ini",
                   SkinTestData::Bytes("[Personality]\r\nTop=Top.bmp\r\n[Scrollbar]\r\nImage=broken.bmp\r\n"
                                       "[Tabs]\r\nImage=top.bmp\r\n"));
    WriteWholeFile(Dir / "in" / "broken.bmp", SkinTestData::Bytes("BMgarbage"));
    ASSERT_EQ(RunTool({"pack", P("in"), P("a.skn")}).Exit, 0);
    const TRun info = RunTool({"info", P("a.skn")});
    ASSERT_EQ(info.Exit, 0) << info.Err;
    // Each member gets a picture verdict, and each drawn part gets a verdict on whether it is
    // drawn or falls back, and why. The frame has only a top picture, the scrollbar has the broken
    // picture and progress has no section at all.
    const char* const expected[] = {
        "\"picture\": \"not used: the file size in its BMP header is not the member's size",
        "\"picture\": \"valid\"",
        "\"frame\": \"falls back: the platform's frame\"",
        "\"scrollbar\": \"falls back: its picture is missing or not a valid BMP\"",
        "\"tabs\": \"draws\"",
        "\"progress\": \"falls back: no section\"",
    };
    for (const char* text : expected)
        EXPECT_NE(info.Out.find(text), std::string::npos) << text << "\n" << info.Out;
}

TEST_F(SkinTool, PicturesAtTwiceTheSizeAreListedOrWarnedAbout)
{
    WriteWholeFile(Dir / "in" / "Skin.ini",
                   SkinTestData::Bytes("[Personality]\r\nTop=Top.bmp\r\n[Scrollbar]\r\nImage=s.bmp\r\n"));
    WriteWholeFile(Dir / "in" / "Top@2x.bmp", SkinTestData::Bitmap(24, 12));
    WriteWholeFile(Dir / "in" / "s.bmp", SkinTestData::Bitmap(10, 5));
    WriteWholeFile(Dir / "in" / "s@2x.bmp", SkinTestData::Bitmap(21, 10));
    const TRun pack = RunTool({"pack", P("in"), P("a.skn")});
    ASSERT_EQ(pack.Exit, 0) << pack.Err;
    EXPECT_NE(pack.Err.find("warning: s@2x.bmp is 21 x 10, not twice s.bmp's 10 x 5: left out"), std::string::npos)
        << pack.Err;
    // The twins are packed last, so a program below 175% unpacks only as far as the pictures.
    const TRun list = RunTool({"list", P("a.skn")});
    ASSERT_EQ(list.Exit, 0) << list.Err;
    std::istringstream lines(list.Out);
    std::vector<std::string> names;
    for (std::string line; std::getline(lines, line);)
        names.push_back(line.substr(0, line.find('\t')));
    // The left-out twin is still packed and listed. The order is the INI, then the plain pictures
    // in alphabetical order, then the twins.
    EXPECT_EQ(names, (std::vector<std::string>{"skin.ini", "empty.bmp", "s.bmp", "top.bmp", "s@2x.bmp", "top@2x.bmp"}));
    const TRun info = RunTool({"info", P("a.skn")});
    ASSERT_EQ(info.Exit, 0) << info.Err;
    const char* const expected[] = {
        "\"twice\": [\n      \"borderTop\"\n    ]",
        "\"twiceLeftOut\": [\n      \"s@2x.bmp is 21 x 10",
        "\"image2x\": {\n        \"member\": \"top@2x.bmp\",\n        \"width\": 24,\n        \"height\": 12",
    };
    for (const char* text : expected)
        EXPECT_NE(info.Out.find(text), std::string::npos) << text << "\n" << info.Out;
}

TEST_F(SkinTool, UnpackWritesOnlyPlainNamesInsideTheFolder)
{
    // PackSkin builds the archive directly, so member names the pack command would not produce
    // reach unpack. They are a parent step, a subfolder, a drive prefix and two names that differ
    // only in case.
    WriteWholeFile(Dir / "evil.skn", PackSkin({{"../escape.bmp", {1}},
                                               {"sub/inner.bmp", {2}},
                                               {"C:evil.bmp", {3}},
                                               {"fine.bmp", {4}},
                                               {"FINE.bmp", {5}}}));
    const TRun run = RunTool({"unpack", P("evil.skn"), P("out")});
    // The bad names make the run exit with 1, each one is reported, and the good member is still
    // written.
    EXPECT_EQ(run.Exit, 1);
    EXPECT_NE(run.Err.find("'../escape.bmp': not a plain file name"), std::string::npos) << run.Err;
    EXPECT_NE(run.Err.find("an earlier member has the same name"), std::string::npos) << run.Err;
    EXPECT_FALSE(fs::exists(Dir / "escape.bmp"));
    EXPECT_EQ(ReadWholeFile(Dir / "out" / "fine.bmp"), TBytes{4});
    // Only fine.bmp, holding the bytes of the first of the two case twins, ends up in the folder:
    // every other member is refused.
    EXPECT_EQ(std::distance(fs::directory_iterator(Dir / "out"), fs::directory_iterator()), 1);
}

TEST_F(SkinTool, UsageAndPackErrors)
{
    fs::create_directories(Dir / "nothing");
    fs::create_directories(Dir / "twins");
    WriteWholeFile(Dir / "twins" / "a.bmp", {1});
    WriteWholeFile(Dir / "twins" / "A.bmp", {2});  // a reader would only ever find one of them
    // Sparse files: the size limits are checked before anything is read.
    fs::create_directories(Dir / "big");
    WriteWholeFile(Dir / "big" / "huge.bmp", {});
    // 65u << 20 is 65 MiB, one MiB over the limit for a skin's contents. The archive is resized to
    // 129 << 20, that is 129 MiB. resize_file sets the size without writing any data.
    fs::resize_file(Dir / "big" / "huge.bmp", 65u << 20);
    WriteWholeFile(Dir / "huge.skn", {});
    fs::resize_file(Dir / "huge.skn", 129u << 20);
    const struct {
        std::vector<std::string> Args;
        int Exit;
        const char* Message;
    } cases[] = {
        {{}, 2, "usage: kivora-skin"},
        {{"frobnicate", "x"}, 2, "usage: kivora-skin"},
        {{"list"}, 2, "usage: kivora-skin"},
        {{"pack", P("in")}, 2, "usage: kivora-skin"},
        {{"pack", P("no-such-folder"), P("x.skn")}, 1, "is not a folder"},
        {{"pack", P("nothing"), P("x.skn")}, 1, "holds no files to pack"},
        {{"pack", P("in"), P("no-such-folder/x.skn")}, 1, "cannot write"},
        {{"pack", P("twins"), P("x.skn")}, 1, "differs from another file only in letter case"},
        {{"pack", P("big"), P("x.skn")}, 1, "more than the 64 MiB a skin may hold"},
        {{"list", P("huge.skn")}, 1, "larger than any skin"},
    };
    for (const auto& c : cases) {
        const TRun run = RunTool(c.Args);
        EXPECT_EQ(run.Exit, c.Exit) << (c.Args.empty() ? "" : c.Args[0]);
        EXPECT_NE(run.Err.find(c.Message), std::string::npos) << run.Err;
    }
}
