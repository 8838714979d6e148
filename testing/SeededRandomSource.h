#pragma once

#include <cstdint>
#include <deque>

#include <OrvexSDKKit/platform/security/RandomSource.h>

namespace testkit {

// A repeatable stream of well-spread words (SplitMix64) for tests of code
// that draws random numbers; never for secrets.
class SeededRandomSource : public platform::RandomSource {
public:
    explicit SeededRandomSource(std::uint64_t seed) : state_(seed) {}
    std::uint64_t nextUInt64() override {
        ++draws;
        std::uint64_t z = (state_ += 0x9E3779B97F4A7C15ull);
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
        return z ^ (z >> 31);
    }
    std::uint64_t draws = 0;

private:
    std::uint64_t state_;
};

// Answers the words it was given, in order, then all-ones words (which
// no bounded draw rejects).
class ScriptedRandomSource : public platform::RandomSource {
public:
    explicit ScriptedRandomSource(std::deque<std::uint64_t> words) : words_(std::move(words)) {}
    std::uint64_t nextUInt64() override {
        ++draws;
        if (words_.empty()) return ~std::uint64_t{0};
        auto word = words_.front();
        words_.pop_front();
        return word;
    }
    std::uint64_t draws = 0;

private:
    std::deque<std::uint64_t> words_;
};

}  // namespace testkit
