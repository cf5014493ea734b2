// Every distance a course of the built race graphics offers has a standard time for its track's
// area: the race hall runs any offered distance, and the engine floors its times by it.
#include <gtest/gtest.h>

#include <string>

#include "database/race_results.h"
#include "database/world_tables.h"
#include "race_view/course_data.h"
#include "support/framework_fixture.h"

namespace {

class OfferedDistances : public GameFolderTest {
protected:
    void SetUp() override
    {
        GameFolderTest::SetUp();
        RunStartupSequence();
    }
    void TearDown() override { ResetFramework(); }
};

TEST_F(OfferedDistances, EachHasItsStandardTime)
{
    uint32_t offered = 0;
    for (uint32_t track = 0; track < 67; ++track) {
        ASSERT_EQ(LoadCourseFile(track), 1) << track;
        for (uint32_t surface = 0; surface < 2; ++surface)
            for (uint32_t d = 0; d < 28; ++d) {
                if (!IsCourseDistanceAvailable(surface, d)) continue;
                ++offered;
                EXPECT_NE(GetTrackStandardTime(track, surface, d), kStandardTimeNone)
                    << "track " << track << " surface " << surface << " distance index " << d;
            }
    }
    EXPECT_GT(offered, 67u);
}

}  // namespace
