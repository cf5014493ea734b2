// The world checkers' faults in a test: whether a run reported a given check, the failure listing
// what it reported instead.
#pragma once

#include <gtest/gtest.h>

#include <string>

template <typename Faults>
::testing::AssertionResult ReportsCheck(const Faults& faults, const std::string& check)
{
    std::string got;
    for (const auto& f : faults) {
        if (f.check == check) return ::testing::AssertionSuccess();
        got += f.Text() + "\n";
    }
    return ::testing::AssertionFailure() << "expected \"" << check << "\", got:\n" << got.substr(0, 2000);
}
