/*
 * Turns the command line into options or an error message, and builds the help text. ParseOptions
 * goes through the arguments once and stops at the first error; numbers go through ParseUnsigned
 * and workload lists through AddWorkloads. Both the list of valid names and the help take the
 * workloads from Workloads(), so an added workload appears in them by itself.
 */
#include "tools/stacklab/Options.h"

#include <algorithm>
#include <charconv>
#include <set>

#include "tools/stacklab/Workloads.h"

namespace STACKLAB {

namespace {

std::string WorkloadNames()
{
    std::string names;
    for (const TWorkload& load : Workloads())
        names += load.Id + ", ";
    return names + "w2 (both W2), all";
}

// Full match of an unsigned decimal; from_chars alone would accept a prefix such as "12x".
template <class T>
bool ParseUnsigned(const std::string& Text, T& Value)
{
    if (Text.empty() || Text.front() == '-' || Text.front() == '+')
        return false;
    const char* end = Text.data() + Text.size();
    auto [ptr, ec] = std::from_chars(Text.data(), end, Value);
    // A number too large for T sets ec and fails here; trailing characters leave ptr short of end.
    return ec == std::errc() && ptr == end;
}

// Adds the indices of the named workloads to Chosen and returns a message for the first unknown
// name, or nothing on success. Names found before the error stay in Chosen.
std::optional<std::string> AddWorkloads(const std::string& List, std::set<int>& Chosen)
{
    const auto& loads = Workloads();
    std::size_t start = 0;
    // With <= an empty list or a trailing comma yields one more, empty name, which is then
    // reported as unknown instead of being passed over.
    while (start <= List.size()) {
        std::size_t comma = List.find(',', start);
        if (comma == std::string::npos)
            comma = List.size();
        const std::string name = List.substr(start, comma - start);
        bool known = false;
        for (int w = 0; w < static_cast<int>(loads.size()); ++w) {
            const std::string& id = loads[w].Id;
            // No early exit after a match, since "all" and "w2" can each stand for several
            // workloads.
            if (name == "all" || id == name || (name == "w2" && id.rfind("w2-", 0) == 0)) {
                Chosen.insert(w);
                known = true;
            }
        }
        if (!known)
            return "unknown workload '" + name + "' (choose from " + WorkloadNames() + ")";
        start = comma + 1;
    }
    return std::nullopt;
}

} // namespace

TParsed ParseOptions(const std::vector<std::string>& Args)
{
    TOptions options;
    // Gathers the choices of repeated --workload options, drops duplicates and keeps list order.
    // For the other options the last value wins.
    std::set<int> chosen;
    auto fail = [](std::string message) { return TParsed{std::nullopt, std::move(message)}; };
    for (std::size_t i = 0; i < Args.size(); ++i) {
        std::string name = Args[i];
        std::optional<std::string> value;
        if (name == "-h" || name == "--help") {
            // Parsing goes on after a help request, so a wrong argument further on still gives an
            // error.
            options.Help = true;
            continue;
        }
        if (name.rfind("--", 0) != 0)
            return fail("unexpected argument '" + name + "'");
        // Splits at the first equals sign only: --out=a=b gives the value a=b. The value must be
        // copied before the name is cut.
        if (const auto eq = name.find('='); eq != std::string::npos) {
            value = name.substr(eq + 1);
            name.resize(eq);
        }
        // Checked before a value is fetched, so an unknown option is reported as such and not as
        // lacking a value.
        if (name != "--seed" && name != "--runs" && name != "--workload" && name != "--out")
            return fail("unknown option '" + name + "'");
        if (!value) {
            if (i + 1 == Args.size())
                return fail("option '" + name + "' needs a value");
            // Takes the next argument whatever it looks like, even one starting with dashes, and
            // moves i past it.
            value = Args[++i];
        }
        if (name == "--seed") {
            if (!ParseUnsigned(*value, options.Seed))
                return fail("--seed wants a whole number from 0 to 18446744073709551615, not '" + *value +
                            "'");
        } else if (name == "--runs") {
            if (!ParseUnsigned(*value, options.Runs) || options.Runs < 1 || options.Runs > MaxRuns)
                return fail("--runs wants a whole number from 1 to " + std::to_string(MaxRuns) + ", not '" +
                            *value + "'");
        } else if (name == "--workload") {
            if (auto error = AddWorkloads(*value, chosen))
                return fail(*error);
        } else {
            if (value->empty())
                return fail("--out wants a file name prefix, not an empty text");
            options.Out = *value;
        }
    }
    // Without any --workload all of them run.
    if (chosen.empty())
        for (int w = 0; w < static_cast<int>(Workloads().size()); ++w)
            chosen.insert(w);
    options.Workloads.assign(chosen.begin(), chosen.end());
    return {options, {}};
}

// Limits and defaults are plain text here, so a change to them elsewhere must be repeated in this
// text.
std::string Usage(const std::string& Program)
{
    std::string text = "Usage: " + Program + R"( [OPTION]...
Replays seeded random workloads on ten stacks in 50 shared cells under the program's four
distribution methods and three classical references, and reports what each costs.

  --seed N         seed of the random workloads (default 1)
  --runs N         runs per workload and method, 1 to 1000000 (default 1000)
  --workload LIST  comma-separated workloads to run (default all):
)";
    // Pads ids to eight columns so that the titles line up. The subtraction is unsigned, so an id
    // must have no more than eight characters.
    for (const TWorkload& load : Workloads())
        text += "                     " + load.Id + std::string(8 - load.Id.size(), ' ') + load.Title + "\n";
    text += R"(                     w2      both W2 workloads
  --out PREFIX     write PREFIX.csv and PREFIX.svg (default stacklab)
  -h, --help       show this help and exit

Cells moved are counted per accepted push: every stack whose base changed carried its elements.
The table and the CSV give cells moved per accepted push, cells moved until the memory first
holds 70 %, 90 % and 100 % of its cells, repackings per 1000 operations, and pushes accepted
before the first refusal ("No memory avaible"). The SVG draws cells moved against fill.
)";
    return text;
}

} // namespace STACKLAB
