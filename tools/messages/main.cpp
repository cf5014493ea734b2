// frlmsg: the message compiler.
//
//   frlmsg [--plain] --out FRLDATAA.FRL --header message_ids.h SOURCE...
//       compiles the sources (data/messages/bNN.msg), checks every message through the
//       game's own engine, and writes the message file and the header of message ids (the
//       header only when it changes, so that the game is not rebuilt for a new text)
//   frlmsg --disasm FRLDATAA.FRL [DIR]
//       prints the message file as sources (into DIR/bNN.msg when DIR is given)
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "archive_writer.h"
#include "compiler.h"
#include "disassembler.h"

namespace {

int Usage()
{
    std::fprintf(stderr,
                 "usage: frlmsg [--plain] --out FRLDATAA.FRL --header message_ids.h SOURCE...\n"
                 "       frlmsg --disasm FRLDATAA.FRL [DIR]\n");
    return 2;
}

std::string ReadText(const std::string& path)
{
    const archive::Bytes bytes = archive::ReadWholeFile(path);
    return std::string(bytes.begin(), bytes.end());
}

int DisassembleFile(const std::string& path, const char* dir)
{
    std::vector<msgc::Bytes> blocks;
    std::string error;
    std::vector<msgc::SourceText> sources;
    if (!msgc::UnpackBlocks(archive::ReadWholeFile(path), blocks, error) ||
        !msgc::Disassemble(blocks, sources, error)) {
        std::fprintf(stderr, "frlmsg: %s: %s\n", path.c_str(), error.c_str());
        return 1;
    }
    for (const msgc::SourceText& s : sources) {
        if (!dir) {
            std::fputs(s.text.c_str(), stdout);
            continue;
        }
        std::filesystem::create_directories(dir);
        archive::WriteWholeFile((std::filesystem::path(dir) / s.path).string(),
                                archive::Bytes(s.text.begin(), s.text.end()));
    }
    return 0;
}

int Run(int argc, char** argv)
{
    if (argc >= 3 && std::strcmp(argv[1], "--disasm") == 0) return DisassembleFile(argv[2], argc > 3 ? argv[3] : nullptr);
    msgc::CompileOptions options;
    std::string out, header;
    std::vector<msgc::SourceText> sources;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg == "--plain") {
            options.plain = true;
        } else if ((arg == "--out" || arg == "--header") && i + 1 < argc) {
            (arg == "--out" ? out : header) = argv[++i];
        } else if (arg.rfind("--", 0) == 0) {
            return Usage();
        } else {
            sources.push_back({arg, ReadText(arg)});
        }
    }
    if (out.empty() || header.empty()) return Usage();
    options.scratchDir = std::filesystem::path(out).parent_path().string();
    const msgc::CompileResult result = msgc::CompileMessages(sources, options);
    for (const std::string& e : result.errors) std::fprintf(stderr, "%s\n", e.c_str());
    if (!result.Ok()) {
        std::fprintf(stderr, "frlmsg: %zu error%s; %s not written\n", result.errors.size(),
                     result.errors.size() == 1 ? "" : "s", out.c_str());
        return 1;
    }
    archive::WriteWholeFile(out, msgc::PackBlocks(result.blocks));
    const bool same = std::filesystem::exists(header) && ReadText(header) == result.header;
    if (!same) archive::WriteWholeFile(header, archive::Bytes(result.header.begin(), result.header.end()));
    return 0;
}

}  // namespace

int main(int argc, char** argv)
{
    try {
        return Run(argc, argv);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "frlmsg: %s\n", e.what());
        return 1;
    }
}
