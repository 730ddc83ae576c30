// number_check: the axis-row number path against strtod + snprintf("%12.6lf") in the "C" locale
// on many random number texts, spread over all cores. Not a test: the test suite runs half a
// million of these texts; this runs as many as asked (hundreds of millions take a minute).
//
//   number_check [COUNT [SEED]]      default 300000000 texts, seed 1
//
// Prints how many texts were compared, how many took the decimal shortcut, and every text
// whose reading or field differs (at most 20); exit status 1 when any differs.

#include "tools/NumberTexts.h"

#include <algorithm>
#include <atomic>
#include <charconv>
#include <clocale>
#include <cstdint>
#include <cstdio>
#include <mutex>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

namespace
{

struct Tally
{
    std::uint64_t compared = 0;
    std::uint64_t shortcut = 0;
    std::uint64_t differing = 0;
};

std::mutex g_reportMutex;

void Report(const std::string& text, const PrintfReading& expected, const EngineReading& actual)
{
    const std::lock_guard<std::mutex> lock(g_reportMutex);
    std::printf("DIFFERS '%s': strtod takes %zu bytes, printf gives '%s'; the engine takes %zu, writes '%s'\n",
                text.c_str(), expected.used, expected.field.c_str(), actual.used, actual.field.c_str());
}

Tally CheckRange(std::uint64_t seed, std::uint64_t count, std::atomic<std::uint64_t>& reported)
{
    Tally tally;
    std::uint64_t state = seed;
    std::string text;
    for (std::uint64_t i = 0; i < count; ++i)
    {
        RandomNumberText(state, text);
        const PrintfReading expected = ReadWithPrintf(text.c_str());
        const EngineReading actual = ReadWithEngine(text.c_str());
        if (actual.bDigitsExact)
            ++tally.shortcut;
        ++tally.compared;
        if (actual.used != expected.used || actual.field != expected.field)
        {
            ++tally.differing;
            if (reported.fetch_add(1) < 20)
                Report(text, expected, actual);
        }
    }
    return tally;
}

} // namespace

int main(int argc, char** argv)
{
    std::uint64_t count = 300'000'000;
    std::uint64_t seed = 1;
    for (int i = 1; i < argc && i <= 2; ++i)
    {
        const std::string_view arg = argv[i];
        std::uint64_t& target = i == 1 ? count : seed;
        const auto [ptr, ec] = std::from_chars(arg.data(), arg.data() + arg.size(), target);
        if (ec != std::errc{} || ptr != arg.data() + arg.size())
        {
            std::fputs("usage: number_check [COUNT [SEED]]\n", stderr);
            return 2;
        }
    }
    if (std::setlocale(LC_ALL, "C") == nullptr)
        return 2;

    const unsigned threads = std::max(1u, std::thread::hardware_concurrency());
    std::vector<Tally> tallies(threads);
    std::vector<std::thread> workers;
    std::atomic<std::uint64_t> reported{0};
    for (unsigned t = 0; t < threads; ++t)
    {
        const std::uint64_t share = count / threads + (t < count % threads ? 1 : 0);
        // Each thread its own stretch of generator states, far apart.
        const std::uint64_t threadSeed = seed * 0x9E3779B97F4A7C15ULL + (std::uint64_t{t} << 48);
        workers.emplace_back([&, t, share, threadSeed] { tallies[t] = CheckRange(threadSeed, share, reported); });
    }
    Tally total;
    for (unsigned t = 0; t < threads; ++t)
    {
        workers[t].join();
        total.compared += tallies[t].compared;
        total.shortcut += tallies[t].shortcut;
        total.differing += tallies[t].differing;
    }
    std::printf(
        "%llu texts compared on %u threads, %llu (%.1f%%) by the decimal shortcut, %llu differing\n",
        static_cast<unsigned long long>(total.compared), threads, static_cast<unsigned long long>(total.shortcut),
        total.compared > 0 ? 100.0 * static_cast<double>(total.shortcut) / static_cast<double>(total.compared) : 0.0,
        static_cast<unsigned long long>(total.differing));
    return total.differing == 0 ? 0 : 1;
}
