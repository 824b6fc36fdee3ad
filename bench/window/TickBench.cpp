// Times one tick of each timer handler, redraws included, offscreen, and prints the median and
// the 99th percentile against the timer's interval: bench_ticks [ticks]. The wall clock counts
// whatever else the machine runs meanwhile; the thread's CPU time beside it counts only the tick.
#include <QApplication>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <ctime>
#include <functional>
#include <vector>

#include "DSinterface/DSinterface.h"
#include "ui_DSinterface.h"
#include "vcl/qt/Look.h"

namespace {

struct Spread {
    double median;
    double p99;
};

struct Result {
    Spread wall;
    Spread cpu;
};

// CPU time used by the calling thread alone, in microseconds; sleeping and work done on other
// threads do not add to it.
double ThreadCpuMicros()
{
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) * 1e6 + static_cast<double>(now.tv_nsec) / 1e3;
}

// Sorts the caller's samples in place and picks by rank, without interpolation. 5000 samples give
// indices 2500 and 4950; 100 give 50 and 99, the largest sample. The vector must not be empty.
Spread SpreadOf(std::vector<double>& micros)
{
    std::sort(micros.begin(), micros.end());
    return {micros[micros.size() / 2], micros[micros.size() * 99 / 100]};
}

// Calls the handler back to back instead of waiting for its timer.
Result Time(int ticks, const std::function<void()>& tick)
{
    std::vector<double> wall, cpu;
    // Reserving up front keeps vector growth out of the loop.
    wall.reserve(static_cast<std::size_t>(ticks));
    cpu.reserve(static_cast<std::size_t>(ticks));
    for (int k = 0; k < ticks; ++k) {
        // The CPU readings enclose the wall-clock ones, so the CPU figure includes the small cost
        // of reading the steady clock twice.
        const double cpuStart = ThreadCpuMicros();
        const auto start = std::chrono::steady_clock::now();
        tick();
        const auto end = std::chrono::steady_clock::now();
        cpu.push_back(ThreadCpuMicros() - cpuStart);
        wall.push_back(std::chrono::duration<double, std::micro>(end - start).count());
    }
    return {SpreadOf(wall), SpreadOf(cpu)};
}

void Report(const char* name, int intervalMs, Result r)
{
    // Milliseconds to microseconds, the unit of the samples: with a 50 ms interval, a tick of 1000
    // microseconds shows as 2%.
    const double budget = intervalMs * 1000.0;
    std::printf("%-34s %10.1f %10.1f %9.2f%% %9.2f%% %10.1f %10.1f %9.2f%%\n", name, r.wall.median,
                r.wall.p99, 100.0 * r.wall.median / budget, 100.0 * r.wall.p99 / budget, r.cpu.median,
                r.cpu.p99, 100.0 * r.cpu.p99 / budget);
}

} // namespace

int main(int argc, char* argv[])
{
    // Comes before the application object because Qt chooses its platform plugin while
    // constructing it.
    VCL::PreferOffscreen();
    QApplication application(argc, argv);
    VCL::UseClassicLook();
    // Text that is not a number parses as 0 and is raised to 100 ticks, which also keeps SpreadOf
    // from seeing an empty vector.
    const int ticks = argc > 1 ? std::max(100, std::atoi(argv[1])) : 5000;

    std::printf("%-34s %10s %10s %10s %10s %10s %10s %10s\n", "tick (offscreen)", "median us", "p99 us",
                "med/intv", "p99/intv", "cpu med us", "cpu p99 us", "cpu p99/i");
    // Each width gets a new form with the same seed, so no state carries over from one measurement
    // to the next.
    for (const int width : {387, 1600}) {
        TForm1 form;
        form.SeedRandom(1);
        form.show();
        form.SetOuterWidth(width);
        // Handles the pending show and resize events now, so their cost does not land in the first
        // timed tick.
        QApplication::processEvents();
        form.ui->rbNStacks->setChecked(true);
        const QByteArray name = "Timer2 (system) at " + QByteArray::number(width) + " px";
        Report(name.constData(), form.Timer2.interval(), Time(ticks, [&] { form.Timer2Timer(); }));
    }
    {
        TForm1 form;
        form.SeedRandom(1);
        form.show();
        QApplication::processEvents();
        form.ui->chbAuto->setChecked(true);
        form.ui->edMaxCol->SetValue(25);
        Report("Timer1 (stack) at 387 px", form.Timer1.interval(), Time(ticks, [&] { form.Timer1Timer(); }));
    }
    std::printf("goal: p99 below 2%% of the interval; wall-clock times include the machine's other load, "
                "CPU times only this thread's work\n");
    return 0;
}
