// A fresh headless machine with the main window made, whose procedure records every message
// it is sent, and the program's pump over it.
#pragma once

#include <gtest/gtest.h>

#include <vector>

#include "platform/headless/headless.h"
#include "platform/platform.h"

inline std::vector<plat::Message> g_dispatched;

inline int64_t RecordingProc(plat::WindowHandle, uint32_t message, uint64_t wParam, int64_t lParam) {
    g_dispatched.push_back(plat::Message{nullptr, message, wParam, lParam, 0});
    return 0;
}

class Headless : public ::testing::Test {
protected:
    void SetUp() override { Reinstall(plat::headless::Config{}); }

    // A fresh machine of this configuration with the window made and nothing dispatched yet.
    void Reinstall(const plat::headless::Config& c) {
        plat::headless::Install(c);
        window_ = plat::CreateMainWindow("Furlonga", RecordingProc);
        ASSERT_NE(window_, nullptr);
        g_dispatched.clear();
    }

    // The program's pump: accelerator first, then translation and dispatch.
    void PumpAll(uint32_t forMs) {
        uint32_t start = plat::GetTickCount();
        plat::Message m;
        while (plat::GetTickCount() - start < forMs) {
            if (!plat::PeekMessage(m)) continue;
            if (plat::TranslateAccelerator(window_, m)) continue;
            plat::TranslateMessage(m);
            plat::DispatchMessage(m);
        }
    }

    std::vector<uint32_t> Kinds() const {
        std::vector<uint32_t> k;
        for (auto& m : g_dispatched) k.push_back(m.message);
        return k;
    }

    plat::WindowHandle window_ = nullptr;
};
