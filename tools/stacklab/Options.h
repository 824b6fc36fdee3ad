#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace STACKLAB {

struct TOptions {
    std::uint64_t Seed = 1;
    int Runs = 1000;
    std::vector<int> Workloads; // indices into Workloads(), in catalogue order
    std::string Out = "stacklab"; // the files are Out.csv and Out.svg
    bool Help = false;
};

struct TParsed {
    std::optional<TOptions> Options;
    std::string Error; // set when Options is empty
};

constexpr int MaxRuns = 1000000;

// Accepts "--name value" and "--name=value"; a repeated option takes its last value.
TParsed ParseOptions(const std::vector<std::string>& Args);

std::string Usage(const std::string& Program);

} // namespace STACKLAB
