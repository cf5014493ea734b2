/*
 * Turns message sources into encoded blocks and a C++ header of message numbers, and converts
 * between such blocks and an archive file. CompileMessages drives it: it parses the sources,
 * resolves calls and jumps to numbers, lets selects move into helper messages, runs the checks,
 * and encodes both a stored and a plain form. All stages report into one Diagnostics, and an error
 * in one stage keeps the later ones from running on its output. With checking on, both forms are
 * rendered from scratch archives and the chosen one is disassembled and compiled again for
 * comparison.
 */
#include "compiler.h"

#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <map>
#include <set>

#include "archive_writer.h"
#include "checks.h"
#include "disassembler.h"
#include "encoder.h"
#include "parser.h"

namespace msgc {

namespace {

// Visits an item before the items nested in its branches, cases and else body. The callable is
// copied at each level of nesting, so anything it gathers has to be captured by reference.
template <typename F>
void ForEachItem(Body& body, F f)
{
    for (Item& item : body) {
        f(item);
        for (Body& b : item.branches) ForEachItem(b, f);
        for (Body& b : item.cases) ForEachItem(b, f);
        ForEachItem(item.elseBody, f);
    }
}

bool HasDraw(const Expr& e)
{
    for (const Operand& o : e.operands)
        if (o.IsDraw()) return true;
    return false;
}

// Helpers get neither a constant nor a table row. Names are pasted in unescaped, both after the k
// and inside a string literal, so they must be valid identifier text.
std::string Header(const std::vector<MessageInfo>& messages)
{
    std::string h =
        "// Written by the message compiler from data/messages: the number of every named message.\n"
        "#pragma once\n\n#include <cstdint>\n\nnamespace msg {\n\n";
    for (const MessageInfo& m : messages)
        if (!m.helper) h += "inline constexpr uint32_t k" + m.name + " = " + std::to_string(m.id) + ";\n";
    h += "\nstruct NamedMessage {\n    uint32_t id;\n    const char* name;\n    bool format;  // a format string of "
         "FormatToBuffer\n};\n\ninline constexpr NamedMessage kAllMessages[] = {\n";
    for (const MessageInfo& m : messages)
        if (!m.helper)
            h += "    {" + std::to_string(m.id) + ", \"" + m.name + "\", " + (m.fmt ? "true" : "false") + "},\n";
    h += "};\n\n}  // namespace msg\n";
    return h;
}

// Both forms of every block, with the checks of their bytes.
bool EncodeBlocks(std::map<uint32_t, std::vector<Message>>& byBlock, const MessageMap& messages, bool plain,
                  bool guard, std::vector<Bytes>& out, Diagnostics& d)
{
    // A block without messages keeps these two zero bytes, so the archive still has an entry for
    // it and the later blocks keep their index.
    out.assign(kBlockCount, Bytes{0, 0});
    for (auto& [block, list] : byBlock) {
        std::vector<EncodedMessage> encoded;
        for (const Message& m : list) encoded.push_back(EncodeMessage(m, plain, guard));
        const EncodedBlock assembled = AssembleBlock(encoded, guard);
        const uint32_t limit = block == 0 ? kBlockZeroLimit : block == 6 ? kBlockSixLimit : kBlockLimit;
        // An oversized block is reported and the loop goes on, so one run names every block that
        // is too large.
        if (assembled.bytes.size() > limit)
            d.Error(list.front().file + ": block " + std::to_string(block) + " takes " +
                    std::to_string(assembled.bytes.size()) + " bytes" + (plain ? " in its plain form" : "") +
                    "; it has room for " + std::to_string(limit));
        CheckKeywords(assembled, block, messages, d);
        out[block] = assembled.bytes;
    }
    // This reflects all errors gathered so far, not only those of this call.
    return d.Ok();
}

// The process id keeps two compilers running at once from overwriting each other's files, and the
// last part keeps the two forms apart: process 1234 with "check" gives FRLDATAA.1234.check.FRL. An
// empty directory means the system's temporary one.
std::string ScratchPath(const std::string& dir, const char* what)
{
    namespace fs = std::filesystem;
    const fs::path base = dir.empty() ? fs::temp_directory_path() : fs::path(dir);
    return (base / ("FRLDATAA." + std::to_string(getpid()) + "." + what + ".FRL")).string();
}

}  // namespace

Bytes PackBlocks(const std::vector<Bytes>& blocks, bool compress)
{
    archive::PackOptions options;
    options.threads = 1;
    options.compress = compress;
    return archive::PackArchive(blocks, options);
}

// Entries are appended, so the caller passes an empty vector. After a failure partway through, it
// may still hold the entries unpacked before the bad one.
bool UnpackBlocks(const Bytes& file, std::vector<Bytes>& blocks, std::string& error)
{
    try {
        const auto list = archive::ListArchive(file);
        if (list.size() != kBlockCount) {
            error = "a message file holds 60 blocks, this archive " + std::to_string(list.size());
            return false;
        }
        for (const auto& entry : list) blocks.push_back(archive::UnpackEntry(file, entry));
        return true;
    } catch (const archive::FormatError& e) {
        error = e.what();
        return false;
    }
}

CompileResult CompileMessages(const std::vector<SourceText>& sources, const CompileOptions& options)
{
    CompileResult result;
    Diagnostics d;
    std::map<uint32_t, std::vector<Message>> byBlock;
    std::map<uint32_t, std::string> blockFiles;
    std::map<std::string, uint32_t> names;
    std::map<uint32_t, std::string> ids;
    for (const SourceText& source : sources) {
        ParsedFile file = ParseSource(source.path, source.text, d);
        // Such a source has been parsed by now, so its errors count, but its messages are not
        // compiled.
        if (BlockOfSourceName(source.path) < 0) continue;
        // A block may come from several files (bNN.msg and bNN-topic.msg); its numbers stay unique.
        if (!blockFiles.count(file.block)) blockFiles[file.block] = source.path;
        for (Message& m : file.messages) {
            // The first definition stays in the map, so the error can name the file that holds it;
            // the later one is dropped.
            if (!ids.emplace(m.id, source.path).second) {
                d.Error(m.file, m.pos, "message " + std::to_string(m.id) + " is defined in " + ids[m.id] + " already");
                continue;
            }
            // Unnamed messages are exempt, as they can be reached only by number. A message whose
            // name is taken is still kept, so calls to its number do not raise a second error.
            if (!m.name.empty() && !names.emplace(m.name, m.id).second)
                d.Error(m.file, m.pos, "the name " + m.name + " is taken by message " + std::to_string(names[m.name]));
            // The message is moved from here, so its fields have to be read before this line.
            byBlock[file.block].push_back(std::move(m));
        }
    }

    // Calls and jumps name messages that exist; a guarded select reads its value twice.
    std::set<uint32_t> defined;
    // The numbers are gathered in a pass of their own because a call may point forward or into
    // another block.
    for (auto& [block, list] : byBlock)
        for (const Message& m : list) defined.insert(m.id);
    for (auto& [block, list] : byBlock)
        for (Message& m : list)
            ForEachItem(m.body, [&](Item& item) {
                if (item.kind == ItemKind::Call || item.kind == ItemKind::Jump) {
                    if (!item.targetName.empty()) {
                        const auto it = names.find(item.targetName);
                        if (it == names.end()) return d.Error(m.file, item.pos, "no message is named " + item.targetName);
                        // From here on the target is known by number, whether the source gave a
                        // name or a number.
                        item.messageId = it->second;
                    } else if (!defined.count(item.messageId)) {
                        return d.Error(m.file, item.pos, "message " + std::to_string(item.messageId) + " is not defined");
                    }
                }
                // Two evaluations of a draw can differ: with three cases the test could see 2 and
                // pass, and the selection then draw 5, which has no case.
                if (item.kind == ItemKind::Select && !SelectNeedsNoGuard(item) && HasDraw(item.expr))
                    d.Error(m.file, item.pos,
                            "this select is guarded by 'if value < cases', which evaluates the value twice: a draw "
                            "in it is refused (below(N) with N cases or chance(p) with two stand unguarded, "
                            "without a default)");
            });
    if (!d.Ok()) {
        result.errors = d.Errors();
        return result;
    }

    for (auto& [block, list] : byBlock) MoveSelectsIntoHelpers(list, block, d);
    MessageMap messages;
    // The map points into the vectors of byBlock, so it is built only after helpers have been
    // moved out; adding messages later could leave the pointers dangling.
    for (auto& [block, list] : byBlock)
        for (const Message& m : list) messages[m.id] = &m;
    const std::map<uint32_t, MessageBounds> bounds = CheckBounds(messages, d);
    CheckLineRules(messages, d);
    CheckCommentaryBlocks(messages, bounds, d);

    std::vector<Bytes> stored, plain;
    if (d.Ok()) EncodeBlocks(byBlock, messages, false, options.guardKeywords, stored, d);
    if (d.Ok()) EncodeBlocks(byBlock, messages, true, options.guardKeywords, plain, d);
    if (d.Ok() && options.check) {
        const std::string storedPath = ScratchPath(options.scratchDir, "check");
        const std::string plainPath = ScratchPath(options.scratchDir, "plain");
        try {
            archive::WriteWholeFile(storedPath, PackBlocks(stored, false));
            archive::WriteWholeFile(plainPath, PackBlocks(plain, false));
            CheckRenders(messages, {storedPath, plainPath}, d);
        } catch (const archive::FormatError& e) {
            d.Error(e.what());
        }
        // The removal stands after the handler, so the scratch files also go when packing or
        // writing throws a format error.
        std::filesystem::remove(storedPath);
        std::filesystem::remove(plainPath);

        // The disassembly compiles to the same bytes.
        const std::vector<Bytes>& built = options.plain ? plain : stored;
        std::vector<SourceText> disassembled;
        std::string error;
        if (!Disassemble(built, disassembled, error)) {
            d.Error("the disassembler cannot read what was compiled: " + error);
        } else {
            // The second pass must use the same form, or its bytes could not match. Its own check
            // is off, which ends the recursion after one level.
            CompileOptions again;
            again.plain = options.plain;
            again.check = false;
            const CompileResult second = CompileMessages(disassembled, again);
            for (const std::string& e : second.errors) d.Error("the disassembly does not compile: " + e);
            // A failed second compile returns no blocks, so the loop must not index them.
            for (uint32_t b = 0; b < kBlockCount && second.Ok(); ++b)
                if (second.blocks[b] != built[b])
                    d.Error(blockFiles[b] + ": the disassembly of block " + std::to_string(b) +
                            " compiles to other bytes");
        }
    }
    if (!d.Ok()) {
        result.errors = d.Errors();
        return result;
    }

    result.blocks = options.plain ? plain : stored;
    for (const auto& [id, m] : messages) {
        const auto b = bounds.find(id);
        result.messages.push_back({id, m->name, m->fmt, m->helper, b == bounds.end() ? 0 : b->second.worstBytes});
    }
    result.header = Header(result.messages);
    return result;
}

}  // namespace msgc
