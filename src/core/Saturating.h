#pragma once
#include <limits>

// Integer arithmetic on values from settings and files, which can be anything: results are
// held at the ends of int's range instead of overflowing.
constexpr int saturatingAdd(int a, int b)
{
    const long long sum = static_cast<long long>(a) + b;
    if (sum > std::numeric_limits<int>::max())
        return std::numeric_limits<int>::max();
    if (sum < std::numeric_limits<int>::min())
        return std::numeric_limits<int>::min();
    return static_cast<int>(sum);
}

constexpr int saturatingMultiply(int a, int b)
{
    const long long product = static_cast<long long>(a) * b;
    if (product > std::numeric_limits<int>::max())
        return std::numeric_limits<int>::max();
    if (product < std::numeric_limits<int>::min())
        return std::numeric_limits<int>::min();
    return static_cast<int>(product);
}
