/*
 * Checks how stacklab reads its command line and how it writes its results as CSV, SVG and a text
 * table. Lists of arguments go through ParseOptions, which gives back either options or an error
 * message, and two parameterised suites cover the two outcomes. The report tests share a fixture
 * that runs a small lab of two methods on two workloads and passes the result to one writer at a
 * time. Their expected counts follow from that two by two layout.
 */
#include <gtest/gtest.h>

#include <sstream>

#include "tools/stacklab/Options.h"
#include "tools/stacklab/References.h"
#include "tools/stacklab/Report.h"

using namespace STACKLAB;

namespace {

// Message is only a part of the expected error, looked for anywhere in it. Name also becomes the
// test's name, so it must be unique and made of letters, digits or underscores.
struct TBadArgs {
    const char* Name;
    std::vector<std::string> Args;
    const char* Message;
};

// GoogleTest finds this by the argument's type, so it has to stay in the same namespace as
// TBadArgs. Without it a failure would show the struct as raw bytes.
void PrintTo(const TBadArgs& Case, std::ostream* Out) { *Out << Case.Name; }

class BadArguments : public testing::TestWithParam<TBadArgs> {};

TEST_P(BadArguments, AreRefusedWithAClearMessage)
{
    const TParsed parsed = ParseOptions(GetParam().Args);
    EXPECT_FALSE(parsed.Options);
    EXPECT_NE(parsed.Error.find(GetParam().Message), std::string::npos) << parsed.Error;
}

// The run counts 0 and 1000001 lie just outside the accepted range, and the large seed is 2 to the
// power of 64, one more than 64 bits hold. In the case of --seed -1 the word after the option is
// read as its value despite the dash. The trailing comma in w1, leaves an empty second name, which
// is refused like an unknown one.
INSTANTIATE_TEST_SUITE_P(
    Options, BadArguments,
    testing::Values(TBadArgs{"UnknownOption", {"--speed", "3"}, "unknown option '--speed'"},
                    TBadArgs{"StrayWord", {"w1"}, "unexpected argument 'w1'"},
                    TBadArgs{"MissingValue", {"--runs"}, "option '--runs' needs a value"},
                    TBadArgs{"RunsNotANumber", {"--runs", "many"}, "--runs wants a whole number"},
                    TBadArgs{"RunsWithTrailingText", {"--runs=12x"}, "not '12x'"},
                    TBadArgs{"RunsZero", {"--runs", "0"}, "from 1 to 1000000"},
                    TBadArgs{"RunsTooMany", {"--runs", "1000001"}, "from 1 to 1000000"},
                    TBadArgs{"RunsNegative", {"--runs=-5"}, "not '-5'"},
                    TBadArgs{"SeedNegative", {"--seed", "-1"}, "--seed wants a whole number"},
                    TBadArgs{"SeedTooLarge", {"--seed", "18446744073709551616"}, "--seed wants"},
                    TBadArgs{"UnknownWorkload", {"--workload", "w1,w9"}, "unknown workload 'w9'"},
                    TBadArgs{"EmptyWorkloadInList", {"--workload=w1,"}, "unknown workload ''"},
                    TBadArgs{"EmptyOut", {"--out="}, "--out wants a file name prefix"}),
    [](const auto& info) { return std::string(info.param.Name); });

// Workloads holds positions in the catalogue, not names: 0 is w1, 1 and 2 are the variants of w2,
// 3 is w3 and 4 is w4.
struct TGoodArgs {
    const char* Name;
    std::vector<std::string> Args;
    std::uint64_t Seed;
    int Runs;
    std::vector<int> Workloads;
    std::string Out;
};

void PrintTo(const TGoodArgs& Case, std::ostream* Out) { *Out << Case.Name; }

class GoodArguments : public testing::TestWithParam<TGoodArgs> {};

TEST_P(GoodArguments, AreReadInBothStyles)
{
    const TGoodArgs& g = GetParam();
    const TParsed parsed = ParseOptions(g.Args);
    // Stops the test on a refusal, because the lines below dereference Options.
    ASSERT_TRUE(parsed.Options) << parsed.Error;
    EXPECT_EQ(parsed.Options->Seed, g.Seed);
    EXPECT_EQ(parsed.Options->Runs, g.Runs);
    EXPECT_EQ(parsed.Options->Workloads, g.Workloads);
    EXPECT_EQ(parsed.Options->Out, g.Out);
    EXPECT_FALSE(parsed.Options->Help);
}

// A repeated --runs replaces the earlier value, 5 and then 7 giving 7, but repeated --workload
// options add up: w2 and then w3 give 1, 2, 3. The list w4,w1 becomes 0, 4, so the order typed
// does not matter. The large seed is the highest that 64 bits hold.
INSTANTIATE_TEST_SUITE_P(
    Options, GoodArguments,
    testing::Values(
        TGoodArgs{"Defaults", {}, 1, 1000, {0, 1, 2, 3, 4}, "stacklab"},
        TGoodArgs{"SeparateValues",
                  {"--seed", "18446744073709551615", "--runs", "10", "--out", "x/y"},
                  18446744073709551615ULL,
                  10,
                  {0, 1, 2, 3, 4},
                  "x/y"},
        TGoodArgs{"EqualsSignAndLastValueWins",
                  {"--runs=5", "--runs=7", "--seed=0"},
                  0,
                  7,
                  {0, 1, 2, 3, 4},
                  "stacklab"},
        TGoodArgs{"WorkloadListInCatalogueOrder", {"--workload", "w4,w1"}, 1, 1000, {0, 4}, "stacklab"},
        TGoodArgs{
            "W2MeansBothVariants", {"--workload=w2", "--workload", "w3"}, 1, 1000, {1, 2, 3}, "stacklab"}),
    [](const auto& info) { return std::string(info.param.Name); });

TEST(Options, HelpIsRecognisedAndUsageListsEveryWorkload)
{
    EXPECT_TRUE(ParseOptions({"--runs", "3", "-h"}).Options->Help);
    EXPECT_TRUE(ParseOptions({"--help"}).Options->Help);
    const std::string usage = Usage("stacklab");
    for (const char* word :
         {"--seed", "--runs", "--workload", "--out", "--help", "w1", "w2-60", "w2-75", "w3", "w4"})
        EXPECT_NE(usage.find(word), std::string::npos) << word;
}

// Shift-by-one fills all 50 cells; fixed partitions never do, so their 100 % cell is empty
// in the CSV and their line in the chart stops early.
class ReportOfTwoMethods : public testing::Test {
protected:
    // Runs before each test of the fixture. Leaving out knuth-g keeps shift first and fixed
    // second, and the tests rely on that order when they pick rows and summaries. The lab covers
    // workloads 0 and 1 with 20 runs and seed 3.
    void SetUp() override
    {
        std::vector<TMethod> methods;
        for (TMethod& m : ReferenceMethods())
            if (m.Id != "knuth-g")
                methods.push_back(std::move(m));
        Result = RunLab(methods, {0, 1}, 20, 3);
    }
    TLabResult Result;
};

TEST_F(ReportOfTwoMethods, CsvHasOneRowPerWorkloadAndMethodAndLeavesUnreachedFillsEmpty)
{
    std::ostringstream out;
    WriteCsv(out, Result);
    std::istringstream lines(out.str());
    std::string header, line;
    std::getline(lines, header);
    EXPECT_EQ(header, "workload,method,runs,seed,moved_per_push,moved_to_70,runs_reaching_70,"
                      "moved_to_90,runs_reaching_90,moved_to_100,runs_reaching_100,"
                      "repackings_per_1000_ops,pushes_before_refusal");
    std::vector<std::string> rows;
    while (std::getline(lines, line))
        rows.push_back(line);
    // Two workloads times two methods make four rows, with the methods together under their
    // workload. This must hold before rows are picked by number.
    ASSERT_EQ(rows.size(), 4u);
    // Searching backwards from position 0 can match only at the start, so this tests how the row
    // begins.
    EXPECT_EQ(rows[0].rfind("w1,shift,20,3,", 0), 0u) << rows[0];
    EXPECT_NE(rows[0].find(",20,"), std::string::npos);
    // Row 1 is the fixed method: an empty cost for 100 %, no run that reached it, and no
    // repackings.
    EXPECT_NE(rows[1].find(",,0,0.0000,"), std::string::npos) << rows[1];
    EXPECT_EQ(rows[2].rfind("w2-60,shift,", 0), 0u);
}

TEST_F(ReportOfTwoMethods, SvgDrawsALineAPanelAndALegendEntryForEach)
{
    std::ostringstream out;
    WriteSvg(out, Result);
    const std::string svg = out.str();
    // The search resumes one character after each match, so what is counted is the number of
    // positions where the text starts.
    auto count = [&](const std::string& what) {
        std::size_t n = 0;
        for (auto at = svg.find(what); at != std::string::npos; at = svg.find(what, at + 1))
            ++n;
        return n;
    };
    // Lines come once per workload and method, axis titles once per workload, legend entries once
    // per method: 4, 2 and 1.
    EXPECT_EQ(count("<path class=\"method\""), 4u);
    EXPECT_EQ(count(">memory in use, %</text>"), 2u);
    EXPECT_EQ(count(">cells moved so far</text>"), 2u);
    EXPECT_EQ(count(">simplest: shift by one cell</text>"), 1u);
    EXPECT_EQ(count(">fixed 5 cells, no repacking</text>"), 1u);
    // The closing tag and its line break are seven characters, so the document has to end with
    // them.
    EXPECT_EQ(svg.rfind("</svg>\n"), svg.size() - 7);

    // Summaries are indexed by workload and then by method. With five cells a stack the first five
    // pushes fit wherever they go, so a fill of 5 is reached in all runs, while a fill of 100 % is
    // reached in none.
    const TSummary& fixed = Result.Summaries[0][1];
    EXPECT_FALSE(Plotted(CostAtPercent(fixed, 100), fixed.Runs));
    EXPECT_TRUE(Plotted(fixed.Curve[5], fixed.Runs));
}

TEST_F(ReportOfTwoMethods, TableMarksFillsReachedInOnlySomeRuns)
{
    std::ostringstream out;
    PrintTable(out, Result);
    const std::string table = out.str();
    EXPECT_NE(table.find("W1: pushes only"), std::string::npos);
    EXPECT_NE(table.find("(20 runs, seed 3)"), std::string::npos);
    EXPECT_NE(table.find("simplest: shift by one cell"), std::string::npos);
    EXPECT_NE(table.find("* reached in only some runs"), std::string::npos);
}

} // namespace
