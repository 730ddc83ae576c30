// The checks fed observations directly: what they keep of the headings seen before never
// changes what a report's warnings say.
#include "batch/ReportChecks.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace
{

/// A heading of the layout `layout` whose names are the words of `text`, as the converter
/// tells it.
struct Heading
{
    std::string text;
    std::vector<std::string_view> names;
    std::uint64_t layout;

    Heading(std::string headingText, std::uint64_t layoutIdentity)
        : text(std::move(headingText)), layout(layoutIdentity)
    {
        std::size_t begin = 0;
        while (begin < text.size())
        {
            const std::size_t end = std::min(text.find(' ', begin), text.size());
            names.push_back(std::string_view(text).substr(begin, end - begin));
            begin = end + 1;
        }
    }
    HeadingObservation Observation(std::int64_t line) const
    {
        HeadingObservation observation;
        observation.place = ReportPlace{line, 0};
        observation.text = text;
        observation.names = names;
        observation.layout = layout;
        return observation;
    }
};

/// The lines of the warnings the checks give for one report of `headings`.
std::vector<std::string> WarningsOf(CReportChecks& checks, const std::vector<Heading>& headings)
{
    checks.Start("report.rtf");
    checks.OnPartHeader(PartHeaderObservation{ReportPlace{1, 0}, "P1", "1/2/03", "1:02:03 PM"});
    std::int64_t line = 2;
    for (const Heading& heading : headings)
    {
        checks.OnDimension(DimensionObservation{ReportPlace{line++, 0}, "D1", "F1", false});
        checks.OnHeading(heading.Observation(line++));
    }
    checks.OnEnd(ReadingEnd{});
    std::vector<BatchWarning> warnings;
    checks.Finish(ConvertOutcome{}, warnings);
    std::vector<std::string> lines;
    for (const BatchWarning& warning : warnings)
    {
        for (const std::string& text : BatchWarningLines(warning))
            lines.push_back(text);
    }
    return lines;
}

// A layout met again after its kept heading went to other texts, also where the layouts'
// identities share their places, and two layouts of one text: each report warns as it does
// alone.
TEST(ReportChecksTest, HeadingsKnownByTheirLayoutWarnAsAlone)
{
    const Heading nominalFirst("NOMINAL MEAS", 4);
    const Heading nominalFirstAgain("NOMINAL MEAS", 4 + 64); // another line of the same text
    std::vector<Heading> others;
    for (std::uint64_t i = 0; i < 40; ++i)
        others.emplace_back("NOMINAL DEV N" + std::to_string(i) + " MEAS", 5 + 64 * i);
    const std::vector<std::vector<Heading>> reports = {
        {nominalFirst},
        others,
        {nominalFirst, others[3], nominalFirstAgain, nominalFirst},
        {nominalFirstAgain, others[39], nominalFirst},
    };
    CReportChecks run(NamingChoice::FeatureName);
    for (const std::vector<Heading>& report : reports)
    {
        CReportChecks alone(NamingChoice::FeatureName);
        const std::vector<std::string> expected = WarningsOf(alone, report);
        ASSERT_FALSE(expected.empty());
        EXPECT_EQ(WarningsOf(run, report), expected);
    }
}

} // namespace
