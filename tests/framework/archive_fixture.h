// A program folder of its own for tests that read files, archives above all: the headless
// backend is installed with that folder as the program's, and files are put there by name.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "archive_writer.h"
#include "platform/headless/headless.h"
#include "support/framework_fixture.h"

class ArchiveFolderTest : public ::testing::Test {
protected:
    // With the framework started (main window and back buffer) or the backend alone.
    explicit ArchiveFolderTest(bool framework = false) : framework_(framework) {}

    void SetUp() override
    {
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        dir_ = FreshTestFolder(std::string("archives_") + info->test_suite_name() + "_" + info->name());
        plat::headless::Config c;
        c.programDirectory = dir_.string();
        if (framework_) StartHeadlessFramework(c);
        else plat::headless::Install(c);
    }
    void TearDown() override
    {
        if (framework_) ResetFramework();
        std::filesystem::remove_all(dir_);
    }

    void Put(const std::string& name, const std::vector<uint8_t>& bytes)
    {
        std::ofstream out(dir_ / name, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
    }

    std::filesystem::path dir_;
    bool framework_;
};

// A packed archive assembled by hand: the identity-like literal table code c -> c ^ 0xA5,
// and the given directory entries and data, in that order after the directory.
struct RawEntry {
    uint32_t packedSize;
    uint32_t unpackedSize;
    std::vector<uint8_t> data;
};

inline uint8_t TestLiteral(uint32_t code) { return uint8_t(code ^ 0xA5); }

inline std::vector<uint8_t> HandMadeArchive(const std::vector<RawEntry>& entries)
{
    std::vector<uint8_t> out(16, 0);
    for (uint32_t c = 0; c < 256; ++c) out.push_back(TestLiteral(c));
    uint32_t offset = 272 + 12 * uint32_t(entries.size());
    for (const RawEntry& e : entries) {
        archive::PutBE32(out, e.packedSize);
        archive::PutBE32(out, e.unpackedSize);
        archive::PutBE32(out, offset);
        offset += uint32_t(e.data.size());
    }
    for (const RawEntry& e : entries) out.insert(out.end(), e.data.begin(), e.data.end());
    return out;
}

// Bits written most significant first, given as a string of '0' and '1'; the last byte is
// padded with zeros.
inline std::vector<uint8_t> BitString(const std::string& bits)
{
    std::vector<uint8_t> out((bits.size() + 7) / 8, 0);
    for (size_t i = 0; i < bits.size(); ++i)
        if (bits[i] == '1') out[i / 8] |= uint8_t(0x80 >> (i % 8));
    return out;
}
