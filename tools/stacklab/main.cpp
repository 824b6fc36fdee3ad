/*
 * Runs the lab from the command line: it parses the options, gathers the methods, runs them with a
 * progress display, prints the table and writes the two result files. Progress and errors go to
 * stderr, so stdout carries only results and help. The exit status is 2 for bad options, 1 for a
 * failed write and 0 otherwise.
 */
#include <chrono>
#include <cstdio>
#include <fstream>
#include <iostream>
#include <unistd.h>

#include "tools/stacklab/Lab.h"
#include "tools/stacklab/Options.h"
#include "tools/stacklab/ProgramMethods.h"
#include "tools/stacklab/References.h"
#include "tools/stacklab/Report.h"

namespace {

// Shown on a terminal only, and only once a run has lasted a second.
class TProgressBar {
public:
    TProgressBar() : Start(std::chrono::steady_clock::now()), Enabled(isatty(STDERR_FILENO)) {}

    void operator()(long Done, long Total)
    {
        if (!Enabled || std::chrono::steady_clock::now() - Start < std::chrono::seconds(1))
            return;
        constexpr int width = 40;
        // Multiplying before dividing keeps the fraction: 250 of 1000 fills 10 of the 40 places.
        const int filled = static_cast<int>(width * Done / Total);
        // The carriage return redraws the bar over itself on one line.
        std::fprintf(stderr, "\r[%s%s] %3ld%%", std::string(filled, '#').c_str(),
                     std::string(width - filled, '.').c_str(), 100 * Done / Total);
        Shown = true;
        if (Done == Total)
            Finish();
    }

    void Finish()
    {
        if (Shown)
            std::fputs("\n", stderr);
        // Makes a second call harmless: main calls Finish again after the last update may already
        // have ended the line.
        Shown = false;
    }

private:
    std::chrono::steady_clock::time_point Start;
    bool Enabled;
    bool Shown = false;
};

} // namespace

int main(int argc, char** argv)
{
    using namespace STACKLAB;
    const std::string program = "stacklab";
    const STACKLAB::TParsed parsed = ParseOptions({argv + 1, argv + argc});
    if (!parsed.Options) {
        std::cerr << program << ": " << parsed.Error << "\nTry '" << program
                  << " --help' for more information.\n";
        return 2;
    }
    const TOptions& options = *parsed.Options;
    if (options.Help) {
        std::cout << Usage(program);
        return 0;
    }

    // This order sets the table's rows, the CSV's rows and the chart's colours.
    std::vector<TMethod> methods = ProgramMethods();
    for (TMethod& m : ReferenceMethods())
        methods.push_back(std::move(m));

    TProgressBar bar;
    const TLabResult result = RunLab(methods, options.Workloads, options.Runs, options.Seed,
                                     [&bar](long done, long total) { bar(done, total); });
    bar.Finish();
    PrintTable(std::cout, result);

    const std::string csvPath = options.Out + ".csv";
    const std::string svgPath = options.Out + ".svg";
    std::ofstream csv(csvPath);
    WriteCsv(csv, result);
    std::ofstream svg(svgPath);
    WriteSvg(svg, result);
    // Closing writes out buffered data, so a late failure such as a full disk shows in the stream
    // state tested next. If both files fail, only the CSV is named.
    csv.close();
    svg.close();
    if (!csv || !svg) {
        std::cerr << program << ": cannot write " << (!csv ? csvPath : svgPath) << "\n";
        return 1;
    }
    std::cout << "Wrote " << csvPath << " and " << svgPath << "\n";
    return 0;
}
