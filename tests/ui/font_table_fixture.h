// The framework started in a fresh folder of the test's own, with the font table made as the
// program makes it at its start. A test that wants the deterministic test font makes testFont_
// before calling Start; it goes only after the reset, when no font state keeps its faces.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>

#include "platform/test_font.h"
#include "support/framework_fixture.h"
#include "ui/font_table.h"

class FontTableFixture : public ::testing::Test {
protected:
    void Start(const char* name)
    {
        dir_ = FreshTestFolder(name);
        plat::headless::Config config;
        config.programDirectory = dir_.string();
        StartHeadlessFramework(config);
        FontTable();
    }
    // The reset also returns to the default font and lets the table's fonts go.
    void TearDown() override
    {
        ResetFramework();
        std::filesystem::remove_all(dir_);
    }

    std::unique_ptr<plat::ScopedTestFont> testFont_;
    std::filesystem::path dir_;
};
