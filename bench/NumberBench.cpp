// Cost of the number readers and writers on typical report values, next to the C library's
// locale-dependent functions and the bare std::from_chars/std::to_chars for comparison.
#include "convert/NumberFormat.h"
#include "convert/NumberScan.h"

#include <benchmark/benchmark.h>

#include <array>
#include <charconv>
#include <cstdio>
#include <cstdlib>
#include <string>

namespace
{

// Values and texts are parallel arrays: entry i of kTexts spells entry i of kValues. kCount comes
// from the values but indexes both, so an entry must be added to or removed from both at the same
// place.
constexpr double kValues[] = {-19.9875, 0.05, 1234.5678, 1.5, -0.05, 4.0625, 0.0, -3.125, 12.345678, 100000.25};
constexpr const char* kTexts[] = {"-19.9875", "0.05", "1234.5678", "1.5",       "-0.05",
                                  "4.0625",   "0",    "-3.125",    "12.345678", "100000.25"};
constexpr std::size_t kCount = sizeof kValues / sizeof kValues[0];

// The texts in strings of their own, NUL-terminated, as the readers meet them in a line.
std::array<std::string, kCount> TextsAsStrings()
{
    std::array<std::string, kCount> texts;
    for (std::size_t k = 0; k < kCount; ++k)
        texts[k] = kTexts[k];
    return texts;
}

void BM_AppendFixed12_6(benchmark::State& state)
{
    // The space is reserved once and clear() keeps it, so the loop measures formatting rather than
    // allocation.
    std::string out;
    out.reserve(64);
    std::size_t i = 0;
    for (auto _ : state)
    {
        out.clear();
        AppendFixed12_6(out, kValues[i]);
        benchmark::DoNotOptimize(out.data());
        // Wraps by comparison, 8 to 9 to 0 with ten values, which spares the loop a division.
        i = i + 1 == kCount ? 0 : i + 1;
    }
}
BENCHMARK(BM_AppendFixed12_6);

// Any bit pattern of magnitude below 1e9, to show the cost without the branch predictor's help.
void BM_AppendFixed12_6Random(benchmark::State& state)
{
    double values[1024];
    // A fixed seed gives the same values in every run. It must not be zero, since the shifts and
    // exclusive ors below would then yield zero forever.
    std::uint64_t seed = 88172645463325252u;
    for (double& value : values)
    {
        seed ^= seed << 13;
        seed ^= seed >> 7;
        seed ^= seed << 17;
        // The upper 53 bits divided by 2^53 give a fraction from 0 up to but not including 1,
        // which is centred and scaled to at most 1e9 in magnitude. Dividing by a power of two from
        // 1 to 2^29 then spreads the magnitudes. A fraction of 0.75 with seed % 30 at 3 gives 0.25
        // * 2e9 / 8 = 62500000.
        value =
            (static_cast<double>(seed >> 11) / 9007199254740992.0 - 0.5) * 2e9 / static_cast<double>(1u << (seed % 30));
    }
    std::string out;
    out.reserve(64);
    std::size_t i = 0;
    for (auto _ : state)
    {
        out.clear();
        AppendFixed12_6(out, values[i]);
        benchmark::DoNotOptimize(out.data());
        // The mask wraps 1023 to 0 and works only because the array length, 1024, is a power of
        // two.
        i = (i + 1) & 1023;
    }
}
BENCHMARK(BM_AppendFixed12_6Random);

void BM_ToCharsFixed6(benchmark::State& state)
{
    // Large enough for any finite double in this format: at most 309 digits before the point, plus
    // sign, point and six decimals.
    char buffer[400];
    std::size_t i = 0;
    for (auto _ : state)
    {
        auto result = std::to_chars(buffer, buffer + sizeof buffer, kValues[i], std::chars_format::fixed, 6);
        benchmark::DoNotOptimize(result.ptr);
        i = i + 1 == kCount ? 0 : i + 1;
    }
}
BENCHMARK(BM_ToCharsFixed6);

void BM_Snprintf12_6(benchmark::State& state)
{
    char buffer[400];
    std::size_t i = 0;
    for (auto _ : state)
    {
        // Unlike the to_chars run, this pads to a width of 12 and takes the decimal point from the
        // current C locale.
        benchmark::DoNotOptimize(std::snprintf(buffer, sizeof buffer, "%12.6f", kValues[i]));
        i = i + 1 == kCount ? 0 : i + 1;
    }
}
BENCHMARK(BM_Snprintf12_6);

void BM_ScanDouble(benchmark::State& state)
{
    const std::array<std::string, kCount> texts = TextsAsStrings();
    std::size_t i = 0;
    for (auto _ : state)
    {
        // Pointer and value are set afresh for each text, and both the result and the value are
        // kept alive so that the parsing cannot be optimized away.
        const char* p = texts[i].data();
        double value = 0.0;
        benchmark::DoNotOptimize(ScanDouble(p, p + texts[i].size(), value));
        benchmark::DoNotOptimize(value);
        i = i + 1 == kCount ? 0 : i + 1;
    }
}
BENCHMARK(BM_ScanDouble);

// The axis-row path: report text to record field, by the decimal shortcut where it applies.
void BM_ScanReportNumberAndWrite(benchmark::State& state)
{
    // The strings are built before the loop, so their construction is not timed.
    const std::array<std::string, kCount> texts = TextsAsStrings();
    char buffer[kFixed12_6MaxBytes];
    std::size_t i = 0;
    for (auto _ : state)
    {
        const char* p = texts[i].c_str();
        ReportNumber number;
        // Gets only the start of the text, where ScanDouble is also given its end. The
        // ReportNumber goes straight to the writer without a double in this function.
        benchmark::DoNotOptimize(ScanReportNumber(p, number));
        benchmark::DoNotOptimize(WriteFixed12_6(buffer, number));
        i = i + 1 == kCount ? 0 : i + 1;
    }
}
BENCHMARK(BM_ScanReportNumberAndWrite);

// The same two steps through the double, as before the shortcut.
void BM_ScanDoubleAndWrite(benchmark::State& state)
{
    const std::array<std::string, kCount> texts = TextsAsStrings();
    char buffer[kFixed12_6MaxBytes];
    std::size_t i = 0;
    for (auto _ : state)
    {
        const char* p = texts[i].data();
        double value = 0.0;
        benchmark::DoNotOptimize(ScanDouble(p, p + texts[i].size(), value));
        // Same texts and buffer size as the run above, so the difference in time comes from the
        // route the number takes.
        benchmark::DoNotOptimize(WriteFixed12_6(buffer, value));
        i = i + 1 == kCount ? 0 : i + 1;
    }
}
BENCHMARK(BM_ScanDoubleAndWrite);

void BM_FromChars(benchmark::State& state)
{
    const std::array<std::string, kCount> texts = TextsAsStrings();
    std::size_t i = 0;
    for (auto _ : state)
    {
        double value = 0.0;
        // std::from_chars accepts neither leading spaces nor a plus sign; none of the texts has
        // either.
        auto result = std::from_chars(texts[i].data(), texts[i].data() + texts[i].size(), value);
        benchmark::DoNotOptimize(result.ptr);
        benchmark::DoNotOptimize(value);
        i = i + 1 == kCount ? 0 : i + 1;
    }
}
BENCHMARK(BM_FromChars);

void BM_Strtod(benchmark::State& state)
{
    std::size_t i = 0;
    for (auto _ : state)
    {
        char* stop = nullptr;
        // Reads the literals directly, as strtod needs only the terminating NUL to stop.
        benchmark::DoNotOptimize(std::strtod(kTexts[i], &stop));
        benchmark::DoNotOptimize(stop);
        i = i + 1 == kCount ? 0 : i + 1;
    }
}
BENCHMARK(BM_Strtod);

void BM_AppendInt2(benchmark::State& state)
{
    std::string out;
    out.reserve(64);
    std::int32_t value = 0;
    for (auto _ : state)
    {
        out.clear();
        AppendInt2(out, value);
        benchmark::DoNotOptimize(out.data());
        // Cycles through 0 to 59, so ten of every sixty values have one digit and the rest two.
        value = value == 59 ? 0 : value + 1;
    }
}
BENCHMARK(BM_AppendInt2);

} // namespace

BENCHMARK_MAIN();
