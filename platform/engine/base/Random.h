// The engine's one shared random engine, a 32-bit Mersenne twister. Ranges are mapped by this code,
// not by the standard library's distributions, so a seed gives the same draws everywhere; tests can
// also script the values that the next draws return.
#pragma once

#include <cstdint>
#include <random>
#include <vector>

namespace engine {

class Random {
public:
    static constexpr uint32_t kDefaultSeed = 5489u;

    static std::mt19937& generator();
    static void seed(uint32_t value);

    // The next draws of nextInt return these values in order (each clamped to the asked range).
    static void script(const std::vector<int>& values);
    static std::size_t scriptedLeft();

    // Uniform in the closed range [low, high]; low must not be greater than high.
    static int nextInt(int low, int high);
    // Uniform in [0, 1).
    static float nextFloat();
    // Uniform in [-1, 1).
    static float nextMinus1To1() { return nextFloat() * 2.0f - 1.0f; }
};

}  // namespace engine
