/*
 * Keeps one counter in memory for each kind of creation failure, raised one at a time and zeroed
 * together.
 */
#include "database/creation_failures.h"

namespace {
uint32_t g_Failures[kCreationFailureKinds] = {};
}

void CountCreationFailure(CreationFailure kind)
{
    if (kind < kCreationFailureKinds) ++g_Failures[kind];
}

uint32_t GetCreationFailures(CreationFailure kind) { return kind < kCreationFailureKinds ? g_Failures[kind] : 0; }

void ResetCreationFailures()
{
    for (uint32_t& n : g_Failures) n = 0;
}

const char* CreationFailureName(CreationFailure kind)
{
    static const char* const kNames[kCreationFailureKinds] = {"births dropped", "records not made", "promotions lost",
                                                              "no farm found"};
    // An unknown kind gets an empty name, just as it is not counted and reads as 0.
    return kind < kCreationFailureKinds ? kNames[kind] : "";
}
