// The tables of edge cases of the database's tests: each case runs on fresh tables and gives one
// number that holds what it found.
#pragma once

#include <cstdint>
#include <functional>
#include <initializer_list>
#include <type_traits>
#include <utility>

// A case's run. A captureless lambda is kept as a pointer to a function that calls it and gives
// its result as a number: in a std::function it would instantiate the wrapper's constructor,
// manager and invoker, for every one of the hundreds of cases, which the suite compiles
// unoptimised and instrumented. A lambda with captures is kept in a std::function.
class EdgeRun {
public:
    template <class Lambda>
    EdgeRun(Lambda lambda)
    {
        if constexpr (std::is_default_constructible_v<Lambda>) {
            call_ = []() -> int64_t { return Lambda{}(); };
        } else {
            function_ = std::move(lambda);
        }
    }
    int64_t operator()() const { return call_ ? call_() : function_(); }

private:
    int64_t (*call_)() = nullptr;
    std::function<int64_t()> function_;
};

struct EdgeCase {
    const char* what;
    EdgeRun run;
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
