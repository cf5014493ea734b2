#include "race_hall/trial_run.h"

namespace {

constexpr uint32_t kHomeDistances[kTrialCourseClasses] = {2, 7, 13, 17, 24, 2, 7, 13};

// A class out of range (a damaged record) is taken as the first of the turf group.
TrialCourseClass Valid(TrialCourseClass c) { return c < kTrialCourseClasses ? c : 0; }

}  // namespace

uint32_t TrialClassGroup(TrialCourseClass c) { return Valid(c) >= kTrialTurfItems ? 1 : 0; }

uint32_t TrialClassItem(TrialCourseClass c) { return Valid(c) - (TrialClassGroup(c) ? kTrialTurfItems : 0); }

TrialCourseClass SelectTrialClassGroup(TrialCourseClass c, uint32_t group)
{
    c = Valid(c);
    if (group > 1 || group == TrialClassGroup(c)) return c;
    if (group == 1) return kTrialTurfItems + (c < kTrialDirtItems ? c : 0);
    return c - kTrialTurfItems;
}

TrialCourseClass SelectTrialClassItem(TrialCourseClass c, uint32_t item)
{
    c = Valid(c);
    const uint32_t group = TrialClassGroup(c);
    if (item >= (group ? kTrialDirtItems : kTrialTurfItems)) return c;
    return (group ? kTrialTurfItems : 0) + item;
}

uint32_t TrialClassHomeDistance(TrialCourseClass c) { return kHomeDistances[Valid(c)]; }
