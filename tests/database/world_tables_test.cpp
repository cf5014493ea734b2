// The world's memory outside the start-up: every table's block at its size, the fatal exit of
// a missing file, and a second free that finds nothing to free.
#include "database/world_tables.h"

#include <gtest/gtest.h>

#include "database/abilities.h"
#include "database/chronology.h"
#include "database/custom_glyphs.h"
#include "database/horse_names.h"
#include "database/owners.h"
#include "database/sire_line_tree.h"
#include "framework/image_cache.h"
#include "framework/picture_archive.h"
#include "support/framework_fixture.h"

namespace {

// In a folder of the game's data: the name dictionary and the race tables read their files as
// they are allocated.
class WorldTablesTest : public GameFolderTest {};

TEST_F(WorldTablesTest, TablesAreAllocatedClearedAndLockedWithTheirNoneRecords)
{
    AllocateAllTables();
    struct Block {
        const TableBlock* table;
        uint32_t bytes;
    } blocks[] = {
        {&g_AbilityTable, 181932}, {&g_SireLineTreeTable, 230420}, {&g_UserNamePool, 225000},
        {&g_OwnerTable, 6844},     {&g_OwnerSubTable, 13756},      {&g_Chronology, 57628},
    };
    for (const Block& b : blocks) {
        EXPECT_EQ(b.table->Block().Size(), b.bytes);
        EXPECT_EQ(b.table->ImageSize(), b.bytes);
        EXPECT_EQ(b.table->Data(), b.table->Block().Data());
        EXPECT_TRUE(b.table->Block().IsLocked());
    }
    EXPECT_EQ(g_WorkPool.Size(), kWorkPoolSize + MemoryPool::kHeaderSize);
    EXPECT_EQ(g_SmallPool.Size(), kSmallPoolSize + MemoryPool::kHeaderSize);
    EXPECT_EQ(g_CustomFaceMem.Size(), 7718400u);
    EXPECT_NE(g_WorkPool.Alloc(1000), nullptr);  // the pools are set up

    FreeAllTables();
    EXPECT_EQ(g_AbilityTable.Data(), nullptr);
    EXPECT_EQ(g_Chronology.Data(), nullptr);
    EXPECT_EQ(g_WorkPool.Data(), nullptr);
    EXPECT_EQ(g_ImageCacheMem.Data(), nullptr);
    EXPECT_EQ(g_StripPool.Data(), nullptr);
    EXPECT_NE(g_GlyphBackupMem.Data(), nullptr);  // left to the process exit
    FreeAllTables();                               // nothing left to free: nothing happens
}

TEST_F(WorldTablesTest, AMissingFileEndsTheProgramWithItsBoxAndFreesTheTables)
{
    AllocateAllTables();
    int code = -1;
    try {
        FatalFileOpenError();
    } catch (const plat::ProcessExit& e) {
        code = e.code;
    }
    EXPECT_EQ(code, 0);
    ASSERT_EQ(plat::headless::Boxes().size(), 1u);
    EXPECT_EQ(plat::headless::Boxes()[0].text, plat::Cp932ToUtf8("ファイルをオープンできません。ゲームを終了します。"));
    EXPECT_EQ(plat::headless::Boxes()[0].caption, "Furlonga");
    EXPECT_EQ(g_AbilityTable.Data(), nullptr);
    EXPECT_EQ(g_CustomFaceMem.Data(), nullptr);
}

}  // namespace
