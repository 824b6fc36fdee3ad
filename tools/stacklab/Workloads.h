#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace STACKLAB {

// SplitMix64: small, fast, and the same numbers on every platform and library, which the
// standard distributions do not promise.
class TRandom {
public:
    explicit TRandom(std::uint64_t Seed) : state_(Seed) {}
    std::uint64_t Next();
    double Uniform(); // [0, 1)
    int Below(int Bound); // 0 … Bound−1

private:
    std::uint64_t state_;
};

std::uint64_t MixSeed(std::uint64_t Seed, std::uint64_t Workload, std::uint64_t Run);

enum class TChoice { Uniform, Skewed, Hot };

struct TWorkload {
    std::string Id;
    std::string Title;
    double PushProbability; // else a pop
    TChoice Choice;
    int HotPeriod; // operations between changes of the hot stack
    bool StopAtRefusal; // pushes-only runs end at the first refused push
    int Operations; // length of a run, or its safety limit when it stops at a refusal
};

// Fixed order: a workload's position seeds its runs, so choosing a subset reproduces the same
// numbers as the full lab.
const std::vector<TWorkload>& Workloads();

struct TOp {
    bool Push;
    int Stack;
};

// The operations of one run. Its draws never depend on the state of the memory, so every
// method replays the same stream.
class TOpStream {
public:
    TOpStream(const TWorkload& Load, int Stacks, std::uint64_t Seed);
    TOp Next();

private:
    const TWorkload& load_;
    int stacks_;
    TRandom random_;
    long index_ = 0;
    int hotStack_ = 0;
};

} // namespace STACKLAB
