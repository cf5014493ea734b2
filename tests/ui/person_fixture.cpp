/*
 * Wraps each widget test in loaded person data and an open face cache, against which a window's
 * pixels are then compared.
 */
#include "ui/person_fixture.h"

#include "database/custom_faces.h"
#include "database/world_tables.h"
#include "framework/image_cache.h"
#include "support/world_persons.h"

void PersonWidgetTest::SetUp() {
    WidgetTest::SetUp();
    LoadWorldPersons();
    // A failed allocation leaves SetUp here, so the test body doesn't run.
    ASSERT_TRUE(g_CustomFaceMem.bAlloc(kCustomFaceMemSize));
    g_FaceCache.Init();
}

void PersonWidgetTest::TearDown() {
    g_FaceCache.Release();
    WidgetTest::TearDown();
}

std::vector<uint16_t> PersonWidgetTest::FacePixels(uint32_t face) {
    std::vector<uint16_t> pixels(FaceCache::kFaceBytes / 2);
    g_FaceCache.CopyFace(int32_t(face), pixels.data());
    return pixels;
}

bool PersonWidgetTest::ShowsFace(const Window& w, uint32_t face, int32_t x, int32_t y) {
    const std::vector<uint16_t> pixels = FacePixels(face);
    int drawn = 0;
    for (int32_t j = 0; j < 240; ++j)
        for (int32_t i = 0; i < 240; ++i) {
            const uint16_t p = pixels[size_t(j) * 240 + size_t(i)];
            // Zero pixels and those off the window are skipped; at x = -10 comparison starts at
            // face column 10.
            if (p == 0 || x + i < 0 || y + j < 0 || x + i >= w.dib.width || y + j >= w.dib.height) continue;
            if (*w.dib.At(x + i, y + j) != p) return false;
            ++drawn;
        }
    // A blank or wholly off-window face compares nothing, so it doesn't count as shown.
    return drawn > 0;
}
