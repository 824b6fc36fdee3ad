#pragma once

#include <ostream>

#include "tools/stacklab/Lab.h"

namespace STACKLAB {

void PrintTable(std::ostream& Out, const TLabResult& Result);
void WriteCsv(std::ostream& Out, const TLabResult& Result);
// One panel per workload, one line per method, and the legend in a panel of its own.
void WriteSvg(std::ostream& Out, const TLabResult& Result);

// A line stops where fewer than half of the runs reached that fill.
bool Plotted(const TFillCost& Cost, long Runs);

} // namespace STACKLAB
