/*
 * Turns a lab result into a text table, a CSV file and an SVG chart. All three walk the workloads
 * and, within each, the methods, using the same two indices to find a summary. The table and CSV
 * sample the cost at fixed fill levels, while the chart follows the whole curve for as long as
 * enough runs support it. Small helpers format numbers, pad columns, escape text and choose axis
 * steps and line styles; the writers only read the result.
 */
#include "tools/stacklab/Report.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>

namespace STACKLAB {

namespace {

// Both the CSV header and its rows loop over this list, so their columns stay in step. The table
// names its percentages separately, in its heading and its rows.
constexpr int FillPercents[] = {70, 90, 100};

std::string Fixed(double Value, int Decimals)
{
    char buffer[64];
    // snprintf stops at the buffer's size, so a very long number is cut short instead of
    // overrunning it.
    std::snprintf(buffer, sizeof buffer, "%.*f", Decimals, Value);
    return buffer;
}

std::string PadLeft(const std::string& Text, std::size_t Width)
{
    return Text.size() >= Width ? Text : std::string(Width - Text.size(), ' ') + Text;
}

std::string PadRight(const std::string& Text, std::size_t Width)
{
    return Text.size() >= Width ? Text : Text + std::string(Width - Text.size(), ' ');
}

// Partial is raised but never lowered, so one flag can collect the answer over many cells. With
// 1000 runs, a mean of 12.34 reached in 400 of them gives "12.3*".
std::string CostCell(const TFillCost& Cost, long Runs, bool& Partial)
{
    if (Cost.Reached == 0)
        return "-";
    if (Cost.Reached < Runs) {
        Partial = true;
        return Fixed(Cost.Mean, 1) + "*";
    }
    // The trailing space takes the place of the star, so that digits line up in the column.
    return Fixed(Cost.Mean, 1) + " ";
}

// Goes through the text once, so the ampersands it writes are not escaped again: "a<b" becomes
// "a&lt;b".
std::string Xml(const std::string& Text)
{
    std::string out;
    for (char c : Text) {
        switch (c) {
        case '&': out += "&amp;"; break;
        case '<': out += "&lt;"; break;
        case '>': out += "&gt;"; break;
        case '"': out += "&quot;"; break;
        default: out += c;
        }
    }
    return out;
}

// 1, 2 or 5 times a power of ten, so that about five steps cover Top.
double NiceStep(double Top)
{
    // The logarithm below needs a positive value; a chart with no cost gets a step of 1.
    if (Top <= 0)
        return 1.0;
    // For Top = 120, raw is 24 and power 10; 20 is too small, so the step is 50. For Top = 37, raw
    // is 7.4 and power 1; even 5 is too small, so the step is 10.
    const double raw = Top / 5.0;
    const double power = std::pow(10.0, std::floor(std::log10(raw)));
    for (double m : {1.0, 2.0, 5.0})
        if (m * power >= raw)
            return m * power;
    return 10.0 * power;
}

struct TStyle {
    const char* Colour;
    const char* Dash;
    double Width; // the first lines are wider, so that a method drawn over an equal one still shows
};

TStyle StyleOf(std::size_t Method)
{
    static const TStyle styles[] = {
        {"#1f77b4", "", 6.0},    {"#2ca02c", "", 2.5},         {"#ff7f0e", "", 2.5},
        {"#d62728", "", 2.5},    {"#9467bd", "8 4", 2.5},      {"#8c564b", "3 3", 2.5},
        {"#555555", "1 4", 2.5}, {"#e377c2", "12 4 2 4", 2.5},
    };
    // Styles repeat after the eighth method, so the ninth would look like the first.
    return styles[Method % std::size(styles)];
}

std::string Stroke(const TStyle& Style)
{
    std::string text =
        std::string(" stroke=\"") + Style.Colour + "\" stroke-width=\"" + Fixed(Style.Width, 1) + "\"";
    // An empty dash pattern means a solid line, so the attribute is left out.
    if (*Style.Dash)
        text += std::string(" stroke-dasharray=\"") + Style.Dash + "\"";
    return text;
}

} // namespace

// Doubling the count avoids a fraction: of 1000 runs, 500 are enough and 499 are not. The first
// test also rejects an empty result, where 0 >= 0 would pass.
bool Plotted(const TFillCost& Cost, long Runs) { return Cost.Reached > 0 && 2 * Cost.Reached >= Runs; }

void PrintTable(std::ostream& Out, const TLabResult& Result)
{
    // Six is the length of the heading "method", so the column is never narrower than its title.
    std::size_t labelWidth = 6;
    for (const TMethod& m : Result.Methods)
        labelWidth = std::max(labelWidth, m.Label.size());
    // Shared by all the workloads, so that the footnote appears at most once, below the last
    // table.
    bool partial = false;
    for (std::size_t w = 0; w < Result.Loads.size(); ++w) {
        Out << Result.Loads[w]->Title << "  (" << Result.Runs << " runs, seed " << Result.Seed << ")\n";
        Out << PadRight("method", labelWidth) << "  moved/push"
            << "  moved to 70%  to 90%  to 100%"
            << "  repacks/1000 ops  pushes before refusal\n";
        for (std::size_t m = 0; m < Result.Methods.size(); ++m) {
            const TSummary& s = Result.Summaries[w][m];
            // The pad widths 12, 14, 8, 9, 18 and 23 equal the lengths of the heading pieces
            // above, including their leading spaces. Changing a heading means changing its width
            // here.
            Out << PadRight(Result.Methods[m].Label, labelWidth) << PadLeft(Fixed(s.MovedPerPush, 2), 12)
                << PadLeft(CostCell(CostAtPercent(s, 70), s.Runs, partial), 14)
                << PadLeft(CostCell(CostAtPercent(s, 90), s.Runs, partial), 8)
                << PadLeft(CostCell(CostAtPercent(s, 100), s.Runs, partial), 9)
                << PadLeft(Fixed(s.RepackingsPer1000, 1), 18) << PadLeft(Fixed(s.PushesBeforeRefusal, 1), 23)
                << "\n";
        }
        Out << "\n";
    }
    if (partial)
        Out << "* reached in only some runs: the mean is over those; - reached in none\n";
}

void WriteCsv(std::ostream& Out, const TLabResult& Result)
{
    Out << "workload,method,runs,seed,moved_per_push";
    for (int p : FillPercents)
        Out << ",moved_to_" << p << ",runs_reaching_" << p;
    Out << ",repackings_per_1000_ops,pushes_before_refusal\n";
    for (std::size_t w = 0; w < Result.Loads.size(); ++w) {
        for (std::size_t m = 0; m < Result.Methods.size(); ++m) {
            const TSummary& s = Result.Summaries[w][m];
            Out << Result.Loads[w]->Id << ',' << Result.Methods[m].Id << ',' << s.Runs << ',' << Result.Seed
                << ',' << Fixed(s.MovedPerPush, 4);
            for (int p : FillPercents) {
                const TFillCost& c = CostAtPercent(s, p);
                // An empty field marks a fill that no run reached, which keeps it apart from a
                // true cost of 0.
                Out << ',' << (c.Reached > 0 ? Fixed(c.Mean, 4) : "") << ',' << c.Reached;
            }
            Out << ',' << Fixed(s.RepackingsPer1000, 4) << ',' << Fixed(s.PushesBeforeRefusal, 4) << '\n';
        }
    }
}

void WriteSvg(std::ostream& Out, const TLabResult& Result)
{
    const int width = 1280;
    const int height = 720;
    const int top = 56;
    const int panels = static_cast<int>(Result.Loads.size()) + 1; // the last one holds the legend
    // At most three columns, with the row count rounded up: 5 workloads and the legend make 6
    // panels in 3 columns and 2 rows, while one workload gives 2 columns and 1 row.
    const int cols = std::min(3, panels);
    const int rows = (panels + cols - 1) / cols;
    const double cellW = static_cast<double>(width) / cols;
    const double cellH = static_cast<double>(height - top) / rows;
    const char* font = "font-family=\"Liberation Sans, Arial, Helvetica, sans-serif\"";

    Out << "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"" << width << "\" height=\"" << height
        << "\" viewBox=\"0 0 " << width << ' ' << height << "\">\n";
    Out << "<rect width=\"100%\" height=\"100%\" fill=\"white\"/>\n";
    Out << "<text x=\"" << width / 2 << "\" y=\"34\" text-anchor=\"middle\" font-size=\"22\" " << font
        << ">Cells moved as the memory fills: ten stacks in 50 cells (" << Result.Runs << " runs, seed "
        << Result.Seed << ")</text>\n";

    for (std::size_t w = 0; w < Result.Loads.size(); ++w) {
        // Panels fill row by row: with 3 columns, index 4 lands in column 1 of row 1, both counted
        // from 0.
        const double x0 = cellW * static_cast<double>(w % cols);
        const double y0 = top + cellH * static_cast<double>(w / cols);
        const double left = x0 + 70;
        const double right = x0 + cellW - 20;
        const double upper = y0 + 34;
        const double lower = y0 + cellH - 52;

        // Takes only the points that will be drawn, so a mean left out of the lines cannot stretch
        // the axis. Each panel has its own scale.
        double maxCost = 0.0;
        for (const TSummary& s : Result.Summaries[w])
            for (const TFillCost& c : s.Curve)
                if (Plotted(c, s.Runs))
                    maxCost = std::max(maxCost, c.Mean);
        const double step = NiceStep(maxCost);
        // Rounds up to a whole step: a cost of 120 with step 50 gives 150. The minimum of one step
        // keeps py from dividing by zero when nothing was moved.
        const double yTop = std::max(step, std::ceil(maxCost / step) * step);
        auto px = [&](double percent) { return left + (right - left) * percent / 100.0; };
        // SVG's y grows downward, so the cost is subtracted from the lower edge.
        auto py = [&](double cost) { return lower - (lower - upper) * cost / yTop; };

        Out << "<g " << font << " font-size=\"13\">\n";
        Out << "<text x=\"" << (left + right) / 2 << "\" y=\"" << y0 + 20
            << "\" text-anchor=\"middle\" font-size=\"14\" font-weight=\"bold\">"
            << Xml(Result.Loads[w]->Title) << "</text>\n";
        // The half step of slack keeps the top grid line even if repeated addition leaves v
        // slightly above yTop.
        for (double v = 0; v <= yTop + step / 2; v += step) {
            Out << "<line x1=\"" << left << "\" x2=\"" << right << "\" y1=\"" << py(v) << "\" y2=\"" << py(v)
                << "\" stroke=\"#dddddd\"/>\n";
            Out << "<text x=\"" << left - 6 << "\" y=\"" << py(v) + 4 << "\" text-anchor=\"end\">"
                << Fixed(v, 0) << "</text>\n";
        }
        for (int p = 0; p <= 100; p += 20)
            Out << "<text x=\"" << px(p) << "\" y=\"" << lower + 18 << "\" text-anchor=\"middle\">" << p
                << "</text>\n";
        Out << "<path d=\"M" << left << ' ' << upper << " V" << lower << " H" << right
            << "\" fill=\"none\" stroke=\"black\"/>\n";
        Out << "<text x=\"" << (left + right) / 2 << "\" y=\"" << lower + 38
            << "\" text-anchor=\"middle\">memory in use, %</text>\n";
        Out << "<text transform=\"translate(" << x0 + 20 << ' ' << (upper + lower) / 2
            << ") rotate(-90)\" text-anchor=\"middle\">cells moved so far</text>\n";

        for (std::size_t m = 0; m < Result.Methods.size(); ++m) {
            const TSummary& s = Result.Summaries[w][m];
            const TStyle style = StyleOf(m);
            // The curve is indexed by cells in use, starting at 0, so its last index stands for
            // full memory: with 50 cells, index 25 is drawn at 50 %.
            const int cells = static_cast<int>(s.Curve.size()) - 1;
            std::string path;
            double lastX = 0;
            double lastY = 0;
            for (int f = 0; f <= cells; ++f) {
                // Stops at the first unsupported point, so the line has no gaps and the dot marks
                // its true end.
                if (!Plotted(s.Curve[f], s.Runs))
                    break;
                lastX = px(100.0 * f / cells);
                lastY = py(s.Curve[f].Mean);
                path += (path.empty() ? "M" : " L") + Fixed(lastX, 1) + " " + Fixed(lastY, 1);
            }
            // Without a point there is no end position, and the dot would land at the image's
            // corner.
            if (path.empty())
                continue;
            Out << "<path class=\"method\" fill=\"none\"" << Stroke(style) << " d=\"" << path << "\"/>\n";
            Out << "<circle cx=\"" << Fixed(lastX, 1) << "\" cy=\"" << Fixed(lastY, 1)
                << "\" r=\"3.5\" fill=\"" << style.Colour << "\"/>\n";
        }
        Out << "</g>\n";
    }

    // The index just past the last workload is the panel reserved for the legend.
    const std::size_t legendPanel = Result.Loads.size();
    const double lx = cellW * static_cast<double>(legendPanel % cols) + 30;
    const double ly = top + cellH * static_cast<double>(legendPanel / cols) + 50;
    Out << "<g " << font << " font-size=\"15\">\n";
    Out << "<text x=\"" << lx << "\" y=\"" << ly << "\" font-weight=\"bold\">Method</text>\n";
    for (std::size_t m = 0; m < Result.Methods.size(); ++m) {
        const TStyle style = StyleOf(m);
        // Uses the same method index as the curves, which is what ties each label to its line. The
        // y is the text's baseline; the sample line sits 5 higher, level with the letters.
        const double y = ly + 26.0 * static_cast<double>(m + 1);
        Out << "<line x1=\"" << lx << "\" x2=\"" << lx + 44 << "\" y1=\"" << y - 5 << "\" y2=\"" << y - 5
            << "\"" << Stroke(style) << "/>\n";
        Out << "<text x=\"" << lx + 54 << "\" y=\"" << y << "\">" << Xml(Result.Methods[m].Label)
            << "</text>\n";
    }
    const double note = ly + 26.0 * static_cast<double>(Result.Methods.size() + 1) + 8;
    Out << "<text x=\"" << lx << "\" y=\"" << note
        << "\" font-size=\"12\">A dot ends a line where most runs could not fill further.</text>\n";
    Out << "</g>\n</svg>\n";
}

} // namespace STACKLAB
