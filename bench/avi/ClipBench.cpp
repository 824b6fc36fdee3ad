#include <benchmark/benchmark.h>

#include "avi/AviClip.h"
#include "tests/avi/HostileClips.h"
#include "tools/makelogo/Logo.h"

// What reading a clip takes: the logo as the window keeps it, and the hostile clips that the
// reader once accepted at seconds and hundreds of megabytes each.
namespace {

constexpr std::size_t ShownFrames = 51;

void Parse(benchmark::State& state, const std::vector<std::uint8_t>& bytes)
{
    for (auto _ : state) {
        auto clip = AVI::ParseClip(bytes, {.KeptFrames = ShownFrames});
        benchmark::DoNotOptimize(clip);
    }
}

void BM_TheLogo(benchmark::State& state) { Parse(state, LOGO::LogoClipBytes()); }
void BM_WideClipOfEmptyFrames(benchmark::State& state) { Parse(state, AVI::TEST::WideClipOfEmptyFrames()); }
void BM_HugePictureInTwoFrames(benchmark::State& state) { Parse(state, AVI::TEST::HugePictureInTwoFrames()); }
void BM_EmptyFramesOfTheLargestPicture(benchmark::State& state)
{
    Parse(state, AVI::TEST::EmptyFrameChunks(AVI::MaxDimension, AVI::MaxDimension, 1024));
}

BENCHMARK(BM_TheLogo);
BENCHMARK(BM_WideClipOfEmptyFrames);
BENCHMARK(BM_HugePictureInTwoFrames);
BENCHMARK(BM_EmptyFramesOfTheLargestPicture);

} // namespace

BENCHMARK_MAIN();
