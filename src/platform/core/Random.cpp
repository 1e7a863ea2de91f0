#include "platform/Random.h"

#include <chrono>
#include <random>

namespace {
std::mt19937& Generator() {
    static std::mt19937 generator(
        static_cast<uint32_t>(std::chrono::high_resolution_clock::now().time_since_epoch().count()));
    return generator;
}
} // namespace

void Random::Seed(uint32_t seed) {
    Generator().seed(seed);
}

int Random::Range(int min, int max) {
    if (max <= min) return min;
    uint32_t span = static_cast<uint32_t>(static_cast<int64_t>(max) - min);
    std::uniform_int_distribution<uint32_t> pick(0, span - 1);
    return static_cast<int>(static_cast<int64_t>(min) + pick(Generator()));
}

float Random::Range(float min, float max) {
    return min + (max - min) * Value();
}

float Random::Value() {
    // Divided by the largest draw, so both ends can come out.
    constexpr double LARGEST = static_cast<double>(std::mt19937::max());
    return static_cast<float>(static_cast<double>(Generator()()) / LARGEST);
}
