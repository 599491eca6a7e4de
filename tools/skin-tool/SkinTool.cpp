/*
 * Runs the skin command-line tool. RunSkinTool matches the first argument to pack, unpack, list or
 * info, checks the operand count and calls the command, turning any thrown error into one line on
 * err and a failure code. The reading commands load the skin through LoadSkinFile. pack sorts and
 * reads a folder's files, checks them with PackWarnings and writes PackSkin's output. info writes
 * one JSON object covering the members, the INI sections, the parsed elements and the engine's
 * view of them.
 */
#include "SkinTool.h"

#include "skin/core/AsciiText.h"
#include "skin/core/BmpHeader.h"
#include "JsonWriter.h"
#include "skin/core/Lzh.h"
#include "skin/core/QuickIni.h"
#include "skin/core/SkinArchiveWriter.h"
#include "SkinChecks.h"
#include "SkinElementsJson.h"
#include "SkinFileIo.h"
#include "skin/core/SkinParser.h"
#include "skin/core/SkinPictureInfo.h"
#include "skin/core/SkinReader.h"

#include <algorithm>
#include <exception>
#include <map>
#include <set>

namespace fs = std::filesystem;

namespace {

const char* const kUsage =
    "usage: kivora-skin <command> ...\n"
    "  pack [--strict] <folder> <out>\n"
    "                           pack every file of the folder into a skin file; warns about\n"
    "                           what the engine cannot use (--strict: refuses to pack it)\n"
    "  unpack <skin> <folder>   write every member of a skin file into the folder\n"
    "  list <skin>              member names and sizes, in archive order\n"
    "  info <skin>              what the skin holds, as JSON (engine.twice: the elements with\n"
    "                           pictures drawn at twice the size, as name@2x.bmp beside name.bmp)\n";

// No skin file is larger than this: even incompressible members grow by only a few percent
// when packed, and a skin unpacks to at most 64 MiB.
constexpr std::uintmax_t kMaxSkinFileSize = 2ull * kLzhMaxUnpackedLength;

// Loads a skin file, or raises one line that says why it is no good. Bytes after the end
// of the compressed data are only a warning: the skin component ignores them too.
TSkinReader LoadSkinFile(const std::string& file, std::ostream& err)
{
    // If the size cannot be read, ec is set and the size test is skipped, which leaves
    // ReadWholeFile to meet the file on its own.
    std::error_code ec;
    const std::uintmax_t size = fs::file_size(PathFromUtf8(file), ec);
    // The limit is twice kLzhMaxUnpackedLength, and a file above it is refused before its bytes
    // are read into memory.
    if (!ec && size > kMaxSkinFileSize)
        throw ESkinTool("'" + file + "' is not a skin file: at " + std::to_string(size) +
                        " bytes it is larger than any skin (128 MiB)");
    const std::vector<std::uint8_t> bytes = ReadWholeFile(PathFromUtf8(file));
    TSkinReader reader;
    if (!reader.Load(bytes))
        throw ESkinTool("'" + file + "' is not a skin file or is damaged: " + reader.ErrorText());
    // Trailing bytes still leave a loaded reader. The count is only reported.
    if (reader.TrailingBytes() > 0)
        err << "kivora-skin: warning: '" << file << "' has " << reader.TrailingBytes()
            << " bytes after the end of its compressed data; they are ignored\n";
    return reader;
}

// A case-folded suffix test: "Skin.INI" matches, while "a.ini.bak" does not.
bool IsIniName(const std::string& name)
{
    const std::string lower = AsciiLowerCase(name);
    return lower.size() >= 4 && lower.compare(lower.size() - 4, 4, ".ini") == 0;
}

int Pack(const std::string& folderArg, const std::string& outArg, bool strict, std::ostream& out, std::ostream& err)
{
    const fs::path folder = PathFromUtf8(folderArg);
    std::error_code ec;
    if (!fs::is_directory(folder, ec))
        throw ESkinTool("'" + folderArg + "' is not a folder");

    std::vector<std::string> names;
    // Subfolders and other non-files are reported and skipped rather than refused.
    for (const fs::directory_entry& entry : fs::directory_iterator(folder)) {
        if (entry.is_regular_file())
            names.push_back(PathToUtf8(entry.path().filename()));
        else
            err << "kivora-skin: skipped '" << PathToUtf8(entry.path().filename()) << "': not a file\n";
    }
    if (names.empty())
        throw ESkinTool("'" + folderArg + "' holds no files to pack");
    if (names.size() > static_cast<std::size_t>(kSkinMaxMembers))
        throw ESkinTool("'" + folderArg + "' holds " + std::to_string(names.size()) +
                        " files; a skin holds at most 1001 members");
    // The INI text first, the twins drawn at twice the size last, and each part by name
    // without regard to case: the same folder always packs the same way, and a program
    // below 175% unpacks the skin only as far as its last picture.
    std::sort(names.begin(), names.end(), [](const std::string& a, const std::string& b) {
        if (IsIniName(a) != IsIniName(b))
            return IsIniName(a);
        if (TSkinReader::IsTwinName(a) != TSkinReader::IsTwinName(b))
            return TSkinReader::IsTwinName(b);
        return AsciiLowerCase(a) < AsciiLowerCase(b);
    });

    // Sizes first, so a folder too large for a skin is refused before anything is read.
    std::uintmax_t total = 0;
    // The throwing file_size raises filesystem_error if a listed file can no longer be read, and
    // RunSkinTool reports it.
    for (const std::string& name : names)
        total += fs::file_size(folder / PathFromUtf8(name));
    if (total > kLzhMaxUnpackedLength)
        throw ESkinTool("the files of '" + folderArg + "' hold " + std::to_string(total) +
                        " bytes, more than the 64 MiB a skin may hold");

    std::set<std::string> seen;
    std::vector<TSkinMember> members;
    for (const std::string& name : names) {
        // The reader matches names without regard to case, so such a pair could not both be found.
        if (!seen.insert(AsciiLowerCase(name)).second)
            throw ESkinTool("'" + name + "' differs from another file only in letter case");
        members.push_back({name, ReadWholeFile(folder / PathFromUtf8(name))});
    }
    const std::vector<std::string> warnings = PackWarnings(members);
    for (const std::string& warning : warnings)
        err << "kivora-skin: warning: " << warning << '\n';
    // Warnings are printed in both modes. --strict only turns a non-empty list into a failure,
    // before PackSkin runs.
    if (strict && !warnings.empty())
        throw ESkinTool("not packed (--strict): " + std::to_string(warnings.size()) +
                        (warnings.size() == 1 ? " problem" : " problems") + " above");
    std::vector<std::uint8_t> packed;
    try {
        packed = PackSkin(members);
    } catch (const std::invalid_argument& e) {
        throw ESkinTool(e.what());
    }
    WriteWholeFile(PathFromUtf8(outArg), packed);
    out << "packed " << members.size() << " members into '" << outArg << "' (" << packed.size() << " bytes)\n";
    return steOk;
}

// A member name that is safe as a file name inside the target folder.
bool IsPlainFileName(const std::string& name)
{
    // Separators, drive colons and control characters are refused, so the joined path names one
    // entry directly inside the folder.
    if (name.empty() || name == "." || name == "..")
        return false;
    return std::none_of(name.begin(), name.end(), [](char c) {
        return c == '/' || c == '\\' || c == ':' || static_cast<unsigned char>(c) < 32;
    });
}

int Unpack(const std::string& skinArg, const std::string& folderArg, std::ostream& out, std::ostream& err)
{
    const TSkinReader reader = LoadSkinFile(skinArg, err);
    const fs::path folder = PathFromUtf8(folderArg);
    std::error_code ec;
    // Errors from create_directories are ignored. The is_directory test decides, so an existing
    // folder passes too.
    fs::create_directories(folder, ec);
    if (!fs::is_directory(folder, ec))
        throw ESkinTool("cannot create the folder '" + folderArg + "'");

    int written = 0;
    bool skipped = false;
    std::set<std::string> seen;
    std::vector<std::uint8_t> bytes;
    for (int i = 0; i < reader.MemberCount(); ++i) {
        const std::string& name = reader.Names()[static_cast<std::size_t>(i)];
        if (!IsPlainFileName(name)) {
            err << "kivora-skin: skipped member " << i << " '" << name << "': not a plain file name\n";
            skipped = true;
            continue;
        }
        // A later member with an already-written name is not written and counts as skipped.
        if (!seen.insert(name).second) {
            err << "kivora-skin: skipped member " << i << " '" << name
                << "': an earlier member has the same name (only that one is ever read)\n";
            skipped = true;
            continue;
        }
        reader.CopyMember(static_cast<std::size_t>(i), bytes);
        WriteWholeFile(folder / PathFromUtf8(name), bytes);
        ++written;
    }
    out << "unpacked " << written << " members into '" << folderArg << "'\n";
    // Any skipped member makes the run fail, even though the other members were written.
    return skipped ? steFailed : steOk;
}

int List(const std::string& skinArg, std::ostream& out, std::ostream& err)
{
    const TSkinReader reader = LoadSkinFile(skinArg, err);
    for (int i = 0; i < reader.MemberCount(); ++i)
        out << reader.Names()[static_cast<std::size_t>(i)] << '\t' << reader.MemberSize(i) << '\n';
    return steOk;
}

// Sections are folded by lowered name, keeping the first. Repeated keys within a section are
// written once, with the value ReadString gives for that key.
void WriteIni(TJsonWriter& json, const TQuickIni& ini)
{
    std::vector<std::string> sections, keys;
    ini.ReadSections(sections);
    std::set<std::string> seenSections;
    json.BeginArray("sections");
    for (const std::string& section : sections) {
        // Only the first of several equal headers is ever read.
        if (!seenSections.insert(AsciiLowerCase(section)).second)
            continue;
        json.BeginObject();
        json.String("name", section);
        json.BeginObject("keys");
        ini.ReadSectionKeys(section, keys);
        std::set<std::string> seenKeys;
        for (const std::string& key : keys)
            if (seenKeys.insert(key).second)
                json.String(key.c_str(), ini.ReadString(section, key, ""));
        json.EndObject();
        json.EndObject();
    }
    json.EndArray();
}

int Info(const std::string& skinArg, std::ostream& out, std::ostream& err)
{
    const TSkinReader reader = LoadSkinFile(skinArg, err);
    TQuickIni ini;
    const std::string iniName = LoadSkinIni(reader, ini);

    TJsonWriter json(out);
    json.BeginObject();
    json.String("file", skinArg);
    json.String("skinName", ini.ReadString("TitlebarSkin", "SkinName", ""));
    json.String("iniMember", iniName);
    json.BeginArray("members");
    std::vector<std::uint8_t> bytes;
    for (int i = 0; i < reader.MemberCount(); ++i) {
        json.BeginObject();
        json.String("name", reader.Names()[static_cast<std::size_t>(i)]);
        json.Number("size", reader.MemberSize(i));
        reader.CopyMember(static_cast<std::size_t>(i), bytes);
        TBmpHeader bmp;
        // Width, height and bitsPerPixel appear for any member with a readable BMP header. The
        // picture verdict appears only for names ending in lower-case ".bmp".
        if (ReadBmpHeader(bytes.data(), bytes.size(), bmp)) {
            json.Number("width", bmp.Width);
            json.Number("height", bmp.Height);
            json.Number("bitsPerPixel", bmp.BitsPerPixel);
        }
        const std::string& name = reader.Names()[static_cast<std::size_t>(i)];
        if (name.size() >= 4 && name.compare(name.size() - 4, 4, ".bmp") == 0) {
            // CheckSkinBitmap refills bmp, but only its verdict is used here.
            const TBmpProblem problem = CheckSkinBitmap(bytes.data(), bytes.size(), bmp);
            json.String("picture", problem == bpNone ? std::string("valid")
                                                     : std::string("not used: ") + BmpProblemText(problem));
        }
        json.EndObject();
    }
    json.EndArray();
    WriteIni(json, ini);
    TSkinInfoElements elements;
    ParseSkinInfo(reader, ini, elements);
    WriteSkinElements(json, elements);
    WriteEngineView(json, ini, elements);
    json.EndObject();
    return steOk;
}

}  // namespace

// For example, with [pack, --strict, in, out.skin] the command matches pack and erasing the flag
// sets strict. The operands become [pack, in, out.skin], three in all, which equals Arguments + 1,
// so Pack runs.
int RunSkinTool(const std::vector<std::string>& args, std::ostream& out, std::ostream& err)
{
    struct TCommand {
        const char* Name;
        std::size_t Arguments;
    };
    static const TCommand commands[] = {{"pack", 2}, {"unpack", 2}, {"list", 1}, {"info", 1}};
    const auto command = args.empty() ? std::end(commands)
                                      : std::find_if(std::begin(commands), std::end(commands),
                                                     [&](const TCommand& c) { return args[0] == c.Name; });
    // pack takes --strict anywhere after the command name.
    std::vector<std::string> operands = args;
    // The flag is removed only for pack. For the other commands --strict stays an ordinary
    // operand.
    const bool strict = command != std::end(commands) && std::string(command->Name) == "pack" &&
                        std::erase(operands, std::string("--strict")) > 0;
    // An unknown command, no arguments or a wrong operand count prints the usage and returns
    // steUsage without running anything.
    if (command == std::end(commands) || operands.size() != command->Arguments + 1) {
        err << kUsage;
        return steUsage;
    }
    const std::vector<std::string>& a = operands;
    try {
        const std::string name = command->Name;
        if (name == "pack")
            return Pack(a[1], a[2], strict, out, err);
        if (name == "unpack")
            return Unpack(a[1], a[2], out, err);
        if (name == "list")
            return List(a[1], out, err);
        return Info(a[1], out, err);
    } catch (const ESkinTool& e) {
        err << "kivora-skin: " << e.what() << '\n';
    } catch (const fs::filesystem_error& e) {
        err << "kivora-skin: " << e.what() << '\n';
    } catch (const std::bad_alloc&) {
        err << "kivora-skin: out of memory\n";
    } catch (const std::exception& e) {
        err << "kivora-skin: " << e.what() << '\n';
    }
    return steFailed;
}
