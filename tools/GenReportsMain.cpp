// rtf-genreports: writes realistic inspection reports for benchmarks and fuzz seeds.
//
//   rtf-genreports --out DIR [--count N] [--size BYTES] [--seed N] [--one-line] [--prefix NAME]
//                  [--kind plain|scientific|doubtful]
//
// Writes N reports DIR/<prefix><index>.rtf of at least BYTES bytes each (suffix K, M or G for
// KiB, MiB, GiB; default 2K), ending at a block boundary; DIR is made when it does not exist.
// The same seed gives the same bytes.
// --one-line writes every report as one single line (its only CR LF at the very end).
// --kind scientific writes tab-separated rows of 6 to 8 numbers, most in exponent form, with
// mantissas of up to 17 digits (default plain: five numbers with four decimals per row);
// --kind doubtful writes plain reports in which one row in eight cannot be read.

#include "tools/ReportGenerator.h"

#include <cerrno>
#include <charconv>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>
#include <string_view>
#include <system_error>

namespace
{
constexpr std::size_t kFlushBytes = 1 << 20;

struct Options
{
    std::string outDir;
    std::string prefix = "report-";
    std::uint64_t count = 1;
    std::uint64_t size = 2048;
    std::uint64_t seed = 1;
    bool bOneLine = false;
    CReportGenerator::Kind kind = CReportGenerator::Kind::Plain;
};

bool ParseSize(std::string_view text, std::uint64_t& value)
{
    std::uint64_t multiplier = 1;
    if (!text.empty())
    {
        switch (text.back())
        {
        case 'K':
        case 'k':
            multiplier = 1ULL << 10;
            break;
        case 'M':
        case 'm':
            multiplier = 1ULL << 20;
            break;
        case 'G':
        case 'g':
            multiplier = 1ULL << 30;
            break;
        default:
            break;
        }
        if (multiplier != 1)
            text.remove_suffix(1);
    }
    auto result = std::from_chars(text.data(), text.data() + text.size(), value);
    if (result.ec != std::errc() || result.ptr != text.data() + text.size())
        return false;
    value *= multiplier;
    return true;
}

int Usage()
{
    std::fputs("usage: rtf-genreports --out DIR [--count N] [--size BYTES[K|M|G]] [--seed N]"
               " [--one-line] [--prefix NAME] [--kind plain|scientific|doubtful]\n",
               stderr);
    return 2;
}

std::uint64_t ReportSeed(std::uint64_t seed, std::uint64_t index)
{
    return seed * 0x9E3779B97F4A7C15ULL + index * 0xD1B54A32D192ED03ULL + 1;
}

std::string ReportName(const Options& options, std::uint64_t index)
{
    std::string digits = std::to_string(index);
    const std::size_t width = std::to_string(options.count > 0 ? options.count - 1 : 0).size();
    std::string name = options.outDir + "/" + options.prefix;
    name.append(width > digits.size() ? width - digits.size() : 0, '0');
    return name + digits + ".rtf";
}

bool WriteReport(const Options& options, std::uint64_t index)
{
    const std::string path = ReportName(options, index);
    std::FILE* file = std::fopen(path.c_str(), "wb");
    if (file == nullptr)
    {
        std::fprintf(stderr, "rtf-genreports: cannot create %s: %s\n", path.c_str(), std::strerror(errno));
        return false;
    }

    CReportGenerator generator(ReportSeed(options.seed, index), options.kind);
    generator.SetOneLine(options.bOneLine);
    std::string buffer;
    buffer.reserve(kFlushBytes + 4096);
    std::uint64_t written = 0;
    bool bOk = true;
    auto flush = [&] {
        if (!buffer.empty() && std::fwrite(buffer.data(), 1, buffer.size(), file) != buffer.size())
            bOk = false;
        written += buffer.size();
        buffer.clear();
    };

    generator.AppendOpening(buffer);
    while (bOk && written + buffer.size() < options.size)
    {
        generator.AppendBlock(buffer);
        if (buffer.size() >= kFlushBytes)
            flush();
    }
    generator.AppendClosing(buffer);
    flush();
    if (std::fclose(file) != 0)
        bOk = false;
    if (!bOk)
        std::fprintf(stderr, "rtf-genreports: cannot write %s: %s\n", path.c_str(), std::strerror(errno));
    return bOk;
}
} // namespace

int main(int argc, char** argv)
{
    Options options;
    for (int i = 1; i < argc; ++i)
    {
        const std::string_view arg = argv[i];
        const bool bHasValue = i + 1 < argc;
        if (arg == "--one-line")
            options.bOneLine = true;
        else if (arg == "--out" && bHasValue)
            options.outDir = argv[++i];
        else if (arg == "--kind" && bHasValue)
        {
            const std::string_view kind = argv[++i];
            if (kind == "plain")
                options.kind = CReportGenerator::Kind::Plain;
            else if (kind == "scientific")
                options.kind = CReportGenerator::Kind::Scientific;
            else if (kind == "doubtful")
                options.kind = CReportGenerator::Kind::Doubtful;
            else
                return Usage();
        }
        else if (arg == "--prefix" && bHasValue)
            options.prefix = argv[++i];
        else if (arg == "--count" && bHasValue)
        {
            if (!ParseSize(argv[++i], options.count))
                return Usage();
        }
        else if (arg == "--size" && bHasValue)
        {
            if (!ParseSize(argv[++i], options.size))
                return Usage();
        }
        else if (arg == "--seed" && bHasValue)
        {
            if (!ParseSize(argv[++i], options.seed))
                return Usage();
        }
        else
            return Usage();
    }
    if (options.outDir.empty())
        return Usage();
    // The output folder is made when it does not exist yet, with the folders above it.
    std::error_code folderError;
    std::filesystem::create_directories(options.outDir, folderError);
    if (folderError)
    {
        std::fprintf(stderr, "rtf-genreports: cannot create the folder %s: %s\n", options.outDir.c_str(),
                     folderError.message().c_str());
        return 1;
    }

    for (std::uint64_t index = 0; index < options.count; ++index)
        if (!WriteReport(options, index))
            return 1;
    return 0;
}
