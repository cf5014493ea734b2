// The widget fixture with what the drawing helpers draw from: the font table, the strip buffer
// and the horse-picture and head archives of the built data, and a full-screen backdrop to draw
// on, whose pixels are the screen's.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "framework/picture_archive.h"
#include "ui/font_table.h"
#include "ui/widget_fixture.h"

class DrawingTest : public WidgetTest {
protected:
    static constexpr uint16_t kPaper = 0x2D6B;

    void SetUp() override
    {
        WidgetTest::SetUp();
        FontTable();
        ASSERT_EQ(g_StripPool.bAlloc(kStripPoolSize), 1);
        ASSERT_EQ(g_PictureArchiveT.Open("FRLDATAT.FRL"), 1);
        ASSERT_EQ(g_PictureArchiveY.Open("FRLDATAY.FRL"), 1);
        back_ = std::make_unique<Backdrop>(kPaper);
        back_->Draw();
    }
    void TearDown() override
    {
        back_.reset();
        g_PictureArchiveY.Close();
        g_PictureArchiveT.Close();
        g_StripPool.Free();
        WidgetTest::TearDown();
    }

    Canvas* Sheet() { return back_.get(); }
    uint16_t Pixel(int x, int y) const { return *back_->dib.At(x, y); }
    // Whether nothing was drawn in the rectangle.
    bool Blank(int x, int y, int w, int h) const
    {
        for (int j = y; j < y + h; ++j)
            for (int i = x; i < x + w; ++i)
                if (Pixel(i, j) != kPaper) return false;
        return true;
    }
    // The rectangle's pixels, row by row.
    std::vector<uint16_t> Pixels(int x, int y, int w, int h) const
    {
        std::vector<uint16_t> out;
        for (int j = y; j < y + h; ++j)
            for (int i = x; i < x + w; ++i) out.push_back(Pixel(i, j));
        return out;
    }
    void Wipe() { back_->Draw(); }

    std::unique_ptr<Backdrop> back_;
};
