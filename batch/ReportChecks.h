#pragma once

#include "batch/BatchWarning.h"
#include "convert/ConvertOutcome.h"
#include "convert/NamingChoice.h"
#include "convert/ReportObserver.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

/// Watches the conversion of one report after the other and turns what it sees into warnings.
/// Its memory is bounded whatever the report holds: counts per kind and a few examples.
class CReportChecks final : public CReportObserver
{
public:
    explicit CReportChecks(NamingChoice naming) : m_naming(naming) {}

    /// Starts the checks of the report at `path`.
    void Start(const std::string& path);
    /// Appends the report's warnings, in the order of their kinds, to `warnings`.
    void Finish(const ConvertOutcome& outcome, std::vector<BatchWarning>& warnings);

    void OnPartHeader(const PartHeaderObservation& header) override;
    void OnDimension(const DimensionObservation& dimension) override;
    void OnHeading(const HeadingObservation& heading) override;
    void OnRow(const RowObservation& row) override;
    void OnNulCut(const NulCutObservation& cut) override;
    void OnMend(const MendObservation& mend) override;
    void OnEnd(const ReadingEnd& end) override;

private:
    static constexpr std::size_t kKinds = static_cast<std::size_t>(BatchWarning::Kind::Mended) + 1;
    /// How many different headings of one report are told apart; blocks under further ones
    /// count toward the last.
    static constexpr std::size_t kHeadingLimit = 8;

    BatchWarning& Of(BatchWarning::Kind kind);
    void Add(BatchWarning::Kind kind, std::int64_t line, std::string subject, int numbers = 0);

    NamingChoice m_naming;
    std::string m_strPath;
    std::string m_strDimension; ///< the current block's dimension name
    std::size_t m_nColumns = 0; ///< the current heading's columns
    std::array<BatchWarning, kKinds> m_kinds;
    std::array<bool, kKinds> m_seen{};
    std::vector<BatchWarning> m_headings; ///< the column-order warnings, one per heading
    ReadingEnd m_end;
};
