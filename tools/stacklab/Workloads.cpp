/*
 * Generates the lab's operation sequences from a seed. MixSeed turns the lab seed, workload and
 * run into one run's seed, a stream starts its generator from such a seed, and each Next draws a
 * push or pop and then a stack. The draws come in a fixed order, so adding or moving one changes
 * all later operations.
 */
#include "tools/stacklab/Workloads.h"

#include <cmath>

namespace STACKLAB {

std::uint64_t TRandom::Next()
{
    std::uint64_t z = (state_ += 0x9E3779B97F4A7C15ULL);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ULL;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBULL;
    return z ^ (z >> 31);
}

// The shift keeps 53 bits, which a double holds exactly, so the largest result is still below 1.
double TRandom::Uniform() { return static_cast<double>(Next() >> 11) * 0x1.0p-53; }

int TRandom::Below(int Bound) { return static_cast<int>(Uniform() * Bound); }

std::uint64_t MixSeed(std::uint64_t Seed, std::uint64_t Workload, std::uint64_t Run)
{
    // Each output feeds the next generator's seed, so the three inputs play different parts and
    // swapping workload and run gives another chain.
    TRandom a(Seed);
    TRandom b(a.Next() ^ (Workload * 0xD1B54A32D192ED03ULL));
    TRandom c(b.Next() ^ (Run * 0xA0761D6478BD642FULL));
    return c.Next();
}

const std::vector<TWorkload>& Workloads()
{
    static const std::vector<TWorkload> loads = {
        {"w1", "W1: pushes only, uniform stack, until refused", 1.0, TChoice::Uniform, 0, true, 1000},
        {"w2-60", "W2: push 60 % / pop 40 %, uniform, 1000 ops", 0.6, TChoice::Uniform, 0, false, 1000},
        {"w2-75", "W2: push 75 % / pop 25 %, uniform, 1000 ops", 0.75, TChoice::Uniform, 0, false, 1000},
        {"w3", "W3: pushes only, P(stack k) ~ 2^-k, until refused", 1.0, TChoice::Skewed, 0, true, 1000},
        {"w4", "W4: push 60 % on a hot stack (new every 25), 1000 ops", 0.6, TChoice::Hot, 25, false, 1000},
    };
    return loads;
}

TOpStream::TOpStream(const TWorkload& Load, int Stacks, std::uint64_t Seed)
    : load_(Load), stacks_(Stacks), random_(Seed)
{
}

TOp TOpStream::Next()
{
    // Index 0 also qualifies, so a hot stack is drawn before the first operation and again at 25,
    // 50 and so on.
    if (load_.Choice == TChoice::Hot && index_ % load_.HotPeriod == 0)
        hotStack_ = random_.Below(stacks_);
    ++index_;
    const bool push = random_.Uniform() < load_.PushProbability;
    int stack = 0;
    switch (load_.Choice) {
    case TChoice::Uniform: stack = random_.Below(stacks_); break;
    case TChoice::Skewed: {
        // Stack k with weight 2^−k: walk the cumulative weights.
        const double total = 2.0 * (1.0 - std::ldexp(1.0, -stacks_));
        double u = random_.Uniform() * total;
        // The fallback if rounding leaves u at or above 0 after every weight. With ten stacks, u =
        // 1.6 falls to 0.6, 0.1 and then below 0, which selects stack 2.
        stack = stacks_ - 1;
        for (int k = 0; k < stacks_; ++k) {
            u -= std::ldexp(1.0, -k);
            if (u < 0) {
                stack = k;
                break;
            }
        }
        break;
    }
    // Only pushes favour the hot stack; pops are spread over all of them.
    case TChoice::Hot: stack = push ? hotStack_ : random_.Below(stacks_); break;
    }
    return {push, stack};
}

} // namespace STACKLAB
