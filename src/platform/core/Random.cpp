#include "platform/Random.h"

#include <chrono>
#include <random>

namespace {
std::mt19937& Generator() {
    static std::mt19937 generator(
        static_cast<uint32_t>(std::chrono::high_resolution_clock::now().time_since_epoch().count()));
    return generator;
}

// A draw in [0, span) by Lemire's nearly divisionless method, the one libstdc++'s uniform_int_distribution
// uses for a 32-bit engine. std::uniform_int_distribution itself differs between standard libraries, so a
// seed would lay out another game under libc++ (the web, Android); this one is the same everywhere.
uint32_t Draw(std::mt19937& generator, uint32_t span) {
    uint64_t product = static_cast<uint64_t>(generator()) * span;
    uint32_t low = static_cast<uint32_t>(product);
    if (low < span) {
        const uint32_t threshold = static_cast<uint32_t>(-span) % span;
        while (low < threshold) {
            product = static_cast<uint64_t>(generator()) * span;
            low = static_cast<uint32_t>(product);
        }
    }
    return static_cast<uint32_t>(product >> 32);
}
} // namespace

void Random::Seed(uint32_t seed) {
    Generator().seed(seed);
}

int Random::Range(int min, int max) {
    if (max <= min) return min;
    const uint32_t span = static_cast<uint32_t>(static_cast<int64_t>(max) - min);
    return static_cast<int>(static_cast<int64_t>(min) + Draw(Generator(), span));
}

float Random::Range(float min, float max) {
    return min + (max - min) * Value();
}

float Random::Value() {
    // Divided by the largest draw, so both ends can come out.
    constexpr double LARGEST = static_cast<double>(std::mt19937::max());
    return static_cast<float>(static_cast<double>(Generator()()) / LARGEST);
}

uint32_t Random::Fingerprint() {
    std::mt19937 copy = Generator();
    return static_cast<uint32_t>(copy());
}
