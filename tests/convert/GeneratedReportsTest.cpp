// Generated reports converted on every platform give the same bytes: each case's report and
// import file are compared, by size and FNV-1a checksum, with the list the Linux build
// produced (tests/data/convert/generated-reports.sums). The Windows build checks the same
// list, so a conversion that differs between the platforms fails on one of them. Each case is
// converted in memory and through files (the platform's own reader and writer).
#include "tests/convert/ConvertTestSupport.h"
#include "tools/ReportGenerator.h"

#include "tests/support/CaseName.h"

#include <cstdint>
#include <fstream>
#include <map>
#include <ostream>
#include <sstream>
#include <string>

namespace
{
struct GeneratedCase
{
    const char* name;
    std::uint64_t seed;
    CReportGenerator::Kind kind;
    int blocks;
    NamingChoice naming;
};

const GeneratedCase kCases[] = {
    {"plain seed 1", 1, CReportGenerator::Kind::Plain, 300, NamingChoice::Dimension},
    {"plain seed 2 by feature name", 2, CReportGenerator::Kind::Plain, 300, NamingChoice::FeatureName},
    {"plain seed 20261222", 20261222, CReportGenerator::Kind::Plain, 1000, NamingChoice::Dimension},
    {"plain seed 3 of three blocks", 3, CReportGenerator::Kind::Plain, 3, NamingChoice::Dimension},
    {"scientific seed 4", 4, CReportGenerator::Kind::Scientific, 300, NamingChoice::Dimension},
    {"scientific seed 5 by feature name", 5, CReportGenerator::Kind::Scientific, 300, NamingChoice::FeatureName},
};

void PrintTo(const GeneratedCase& c, std::ostream* os)
{
    *os << c.name;
}

std::string Generate(const GeneratedCase& c)
{
    return GenerateReport(c.seed, c.blocks, c.kind);
}

std::uint64_t Fnv1a(const std::string& bytes)
{
    std::uint64_t hash = 14695981039346656037ULL;
    for (const char c : bytes)
    {
        hash ^= static_cast<unsigned char>(c);
        hash *= 1099511628211ULL;
    }
    return hash;
}

/// "<report bytes> <report checksum> <import bytes> <import checksum>", checksums in hex.
std::string Fingerprint(const std::string& report, const std::string& import)
{
    std::ostringstream out;
    out << report.size() << ' ' << std::hex << Fnv1a(report) << std::dec << ' ' << import.size() << ' ' << std::hex
        << Fnv1a(import);
    return out.str();
}

/// The stored list: one line per case, "<case name>: <fingerprint>".
std::map<std::string, std::string> StoredFingerprints()
{
    std::map<std::string, std::string> stored;
    std::istringstream lines(ReadBytes(RTF_TEST_DATA_DIR "/convert/generated-reports.sums"));
    std::string line;
    while (std::getline(lines, line))
    {
        const std::size_t colon = line.find(": ");
        if (!line.empty() && line[0] != '#' && colon != std::string::npos)
            stored[line.substr(0, colon)] = line.substr(colon + 2);
    }
    return stored;
}

class GeneratedReportsTest : public ::testing::TestWithParam<GeneratedCase>
{};

TEST_P(GeneratedReportsTest, SameBytesAsTheStoredList)
{
    const GeneratedCase& c = GetParam();
    const std::string report = Generate(c);

    const ConvertOptions options{"D:\\QUALITY\\DB1\\", c.naming};
    CReportConverter inMemory(options);
    const std::string import = convert_test::ConvertInMemory(inMemory, report).import;
    ASSERT_FALSE(import.empty());

    CScratchFolder folder;
    WriteBytes(folder.File("report.rtf"), report);
    CReportConverter fromFiles(options);
    const ConvertOutcome outcome = fromFiles.ConvertReport(folder.File("report.rtf"), folder.File("QASTOR11.TMP"));
    EXPECT_EQ(outcome.status, ConvertOutcome::Status::Converted);
    EXPECT_TRUE(SameBytes(import, ReadBytes(folder.File("QASTOR11.TMP"))));

    const std::map<std::string, std::string> stored = StoredFingerprints();
    const auto found = stored.find(c.name);
    const std::string actual = Fingerprint(report, import);
    ASSERT_NE(found, stored.end()) << "no stored line for this case; the Linux build gives\n"
                                   << c.name << ": " << actual;
    EXPECT_EQ(found->second, actual) << "the Linux build stored\n" << c.name << ": " << found->second;
}

INSTANTIATE_TEST_SUITE_P(Cases, GeneratedReportsTest, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<GeneratedCase>& param) {
                             return CaseName(param.param.name);
                         });
} // namespace
