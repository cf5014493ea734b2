// The persons of the initial world, FRLDATA2.FRL: a file's thirteen images land in their tables
// exactly, and a file that is missing, short, long or damaged ends the program through the
// file-open exit.
#include "database/initial_world.h"

#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "database/file_body.h"
#include "database/person_file.h"
#include "database/world_tables.h"
#include "person_tables.h"
#include "platform/platform.h"
#include "support/framework_fixture.h"

namespace {

using Bytes = std::vector<uint8_t>;

// The savers of the file's images, in its order.
using ImageSaver = void* (*)(void* destination);
const ImageSaver kSavers[] = {
    SaveOwnerImage,        SaveOwnerSubImage,        SaveFarmImage,   SaveFarmSubImage, SaveFarmManagerImage,
    SaveFarmManagerSubImage, SaveTrainerImage,       SaveTrainerSubImage, SaveJockeyImage, SaveJockeySubImage,
    SaveOrganizationImage, SaveSpecialPersonImage,   SaveOwnerPrefImage,
};
static_assert(std::size(kSavers) == kPersonFileImages);

// A payload that tells every byte of every image from its neighbours.
Bytes Payload()
{
    Bytes payload(kPersonFilePayloadSize);
    for (uint32_t i = 0; i < payload.size(); ++i) payload[i] = uint8_t(i * 7 + i / 251);
    return payload;
}

Bytes Container(const Bytes& payload)
{
    Bytes file(payload.size() + kFileBodyHeader);
    EncodeFileBody(payload.data(), file.data(), uint32_t(payload.size()));
    return file;
}

class InitialPersons : public FrameworkTest {
protected:
    // The framework on a folder holding the file (none for null), the tables and the work pool.
    void Start(const Bytes* file)
    {
        plat::headless::Config config;
        config.programDirectory = FreshTestFolder("initial_persons");
        if (file)
            std::ofstream(config.programDirectory + "/" + kPersonFileName, std::ios::binary)
                .write(reinterpret_cast<const char*>(file->data()), std::streamsize(file->size()));
        StartHeadlessFramework(config);
        tables_.emplace();
        ASSERT_TRUE(g_WorkPool.bAlloc(1 << 20));
    }
    void TearDown() override
    {
        tables_.reset();
        FrameworkTest::TearDown();
    }
    std::optional<PersonTables> tables_;
};

TEST_F(InitialPersons, TheImagesLandInTheirTables)
{
    const Bytes payload = Payload();
    const Bytes file = Container(payload);
    Start(&file);
    LoadInitialPersons();
    EXPECT_TRUE(plat::headless::Boxes().empty());
    for (uint32_t k = 0; k < kPersonFileImages; ++k) {
        const uint32_t size = kPersonFileTables[k]->ImageSize();
        Bytes image(size);
        kSavers[k](image.data());
        EXPECT_TRUE(std::equal(image.begin(), image.end(), payload.begin() + PersonFileOffset(k))) << kPersonFileTables[k]->name;
    }
    // The work buffers went back to the pool: it holds the whole file again.
    void* whole = g_WorkPool.Alloc(kPersonFilePayloadSize * 2 + kFileBodyHeader);
    EXPECT_NE(whole, nullptr);
    g_WorkPool.Free(whole);
}

TEST_F(InitialPersons, AMissingShortLongOrDamagedFileEndsTheProgram)
{
    const Bytes good = Container(Payload());
    struct Case {
        const char* what;
        void (*damage)(Bytes&) = nullptr;  // null: no file
    } cases[] = {
        {"missing", nullptr},
        {"a byte short", [](Bytes& b) { b.pop_back(); }},
        {"a byte long", [](Bytes& b) { b.push_back(0); }},
        {"a payload byte flipped", [](Bytes& b) { b[5000] ^= 0x10; }},
        {"the checksum flipped", [](Bytes& b) { b[0] ^= 1; }},
        {"empty", [](Bytes& b) { b.clear(); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Bytes file = good;
        if (c.damage) c.damage(file);
        Start(c.damage ? &file : nullptr);
        EXPECT_EQ(ExitCodeOf(LoadInitialPersons), 0);
        ASSERT_EQ(plat::headless::Boxes().size(), 1u);
        EXPECT_EQ(plat::headless::Boxes()[0].text, plat::Cp932ToUtf8("ファイルをオープンできません。ゲームを終了します。"));
        EXPECT_EQ(g_OwnerMem.Data(), nullptr);  // the exit freed the tables
        tables_.reset();
        ResetFramework();
    }
}

}  // namespace
