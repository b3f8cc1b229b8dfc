/*
 * Draws numbers from one generator, with a queue of scripted values that nextInt uses up first.
 * nextFloat ignores that queue, and seeding does not empty it.
 */
#include "engine/base/Random.h"

#include <algorithm>
#include <deque>

namespace engine {

namespace {
std::deque<int>& scripted() {
    static std::deque<int> values;
    return values;
}
}  // namespace

std::mt19937& Random::generator() {
    static std::mt19937 engine(kDefaultSeed);
    return engine;
}

void Random::seed(uint32_t value) { generator().seed(value); }

void Random::script(const std::vector<int>& values) { scripted().assign(values.begin(), values.end()); }

std::size_t Random::scriptedLeft() { return scripted().size(); }

int Random::nextInt(int low, int high) {
    if (!scripted().empty()) {
        int value = scripted().front();
        scripted().pop_front();
        // A scripted 9 asked for in 1 to 6 returns 6, and the generator does not advance.
        return std::clamp(value, low, high);
    }
    // 64 bits are needed: the full int range has a span of 2^32.
    uint64_t span = uint64_t(int64_t(high) - int64_t(low)) + 1;
    // Rejection keeps the draw uniform when the span does not divide 2^32.
    uint64_t limit = (uint64_t(1) << 32) - ((uint64_t(1) << 32) % span);
    uint64_t draw;
    // For a span of 6 the limit is 4294967292, so the top four values are drawn again.
    do {
        draw = generator()();
    } while (draw >= limit);
    return int(int64_t(low) + int64_t(draw % span));
}

// Keeps 24 bits, which a float holds exactly, so the result stays below 1.
float Random::nextFloat() { return float(generator()() >> 8) / float(1u << 24); }

}  // namespace engine
