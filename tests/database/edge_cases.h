// The tables of edge cases of the database's tests: each case runs on fresh tables and gives one
// number that holds what it found.
#pragma once

#include <cstdint>
#include <functional>
#include <initializer_list>

struct EdgeCase {
    const char* what;
    std::function<int64_t()> run;
    int64_t expected;
};

// The terms in the order written: a braced list evaluates its elements left to right, so a
// setter's result and the getter after it are taken in that order.
inline int64_t Sum(std::initializer_list<int64_t> terms)
{
    int64_t sum = 0;
    for (int64_t t : terms) sum += t;
    return sum;
}
