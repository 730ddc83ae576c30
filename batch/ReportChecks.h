#pragma once

#include "batch/BatchWarning.h"
#include "convert/ConvertOutcome.h"
#include "convert/NamingChoice.h"
#include "convert/ReportObserver.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

/// Watches the conversion of one report after the other and turns what it sees into warnings.
/// Its memory is bounded whatever the report holds: counts per kind and a few examples. It
/// watches one converter (it knows headings again by that converter's layout identities).
class CReportChecks final : public CReportObserver
{
public:
    /// `bDecodeNames`: the names reach the records decoded, so an escape left in them is a
    /// character that code page 1252 cannot hold.
    explicit CReportChecks(NamingChoice naming, bool bDecodeNames = false)
        : m_naming(naming), m_bDecodeNames(bDecodeNames)
    {}

    /// Starts the checks of the report at `path`.
    void Start(const std::string& path);
    /// Appends the report's warnings, in the order of their kinds, to `warnings`.
    void Finish(const ConvertOutcome& outcome, std::vector<BatchWarning>& warnings);
    /// As above while `warnings` holds fewer than `limit`; gives how many were left out. `each`,
    /// when given, is shown every warning of the report first, whether it is kept or not.
    std::size_t Finish(const ConvertOutcome& outcome, std::vector<BatchWarning>& warnings, std::size_t limit,
                       const std::function<void(const BatchWarning&)>& each = {});

    void OnPartHeader(const PartHeaderObservation& header) override;
    void OnDimension(const DimensionObservation& dimension) override;
    void OnHeading(const HeadingObservation& heading) override;
    void OnRow(const RowObservation& row) override;
    void OnNulCut(const NulCutObservation& cut) override;
    void OnMend(const MendObservation& mend) override;
    void OnEnd(const ReadingEnd& end) override;

    /// After Finish: a byte 0x1A ended the report's reading before its last byte, or a NUL
    /// byte cut one of its lines.
    bool EndedEarly() const noexcept
    {
        return (m_end.how == ReadingEnd::How::EndOfText && m_end.bBytesAfterEnd) ||
               m_seen[static_cast<std::size_t>(BatchWarning::Kind::NulCutLine)];
    }
    /// After Finish: what the report is when it is no report at all (empty, or neither RTF nor
    /// holding a part header or a dimension block); ForeignFile::None for a report.
    ForeignFile NoReportContent() const noexcept;

private:
    static constexpr std::size_t kKinds = static_cast<std::size_t>(BatchWarning::Kind::Mended) + 1;
    /// How many different headings of one report are told apart; blocks under further ones
    /// count toward the last.
    static constexpr std::size_t kHeadingLimit = 8;

    /// The checks of a "DIM " line's names beyond the quick look of OnDimension.
    void CheckDimensionNames(const DimensionObservation& dimension);
    /// The column order of a heading other than the one before.
    void CheckNewHeading(const HeadingObservation& heading);
    /// A row that read a number beyond the range of a double.
    void CheckOutOfRange(const RowObservation& row);
    /// The report's warning of the kind, begun at its first place in the report.
    BatchWarning& Of(BatchWarning::Kind kind);
    void Begin(BatchWarning::Kind kind);
    /// Counts one place of the kind; gives whether the kind still keeps its example (it has
    /// fewer than its examples), so that the example is made only then.
    bool Count(BatchWarning::Kind kind);
    /// Keeps an example of a place that Count has counted and said is to be kept.
    void Keep(BatchWarning::Kind kind, WarningExample example);
    /// Count and Keep in one, for places that are few.
    void Add(BatchWarning::Kind kind, WarningExample example);

    NamingChoice m_naming;
    bool m_bDecodeNames = false;
    std::string m_strPath;
    std::array<BatchWarning, kKinds> m_kinds;
    std::array<bool, kKinds> m_seen{};
    std::vector<BatchWarning> m_headings; ///< the column-order warnings, one per heading
    std::size_t m_nHeadings = 0;          ///< how many of m_headings the current report uses
    // The warning of the heading before (-1 for none): blocks mostly repeat it.
    std::ptrdiff_t m_nLastHeading = -1;
    /// What a heading's text gives, worked out once: reports print a few headings over and
    /// over, and those of the reports before mostly come again.
    struct KeptHeading
    {
        std::string text;
        /// Where its names lie in `text`: a warning that quotes them is rare, so they are
        /// shortened into `names` only when one needs them.
        std::vector<std::pair<std::uint32_t, std::uint32_t>> nameSpans;
        bool bNamesMade = false;
        std::vector<std::string> names; ///< its names, shortened, once bNamesMade
        bool bDoubtKnown = false;       ///< whether bInDoubt and `shortened` are made
        bool bInDoubt = false;          ///< its ColumnOrderInDoubt
        std::string shortened;          ///< its names joined by blanks, shortened, when in doubt
        bool bSentenceMade = false;
        std::string sentence; ///< its ColumnOrderSentence, once made
        std::uint64_t lastUse = 0;
        std::uint64_t made = 0;        ///< when it was made for its text, unique among them
        std::uint64_t fingerprint = 0; ///< of `text`
        /// Its column-order warning among m_headings while m_nReport is `report`.
        std::uint64_t report = 0;
        std::size_t warning = 0;
    };
    static constexpr std::size_t kKeptHeadings = 16;
    /// The kept heading of `heading`'s text, made in the place of the one used longest ago when
    /// there is none.
    KeptHeading& KeptFor(const HeadingObservation& heading);
    /// The same, looked for by the heading's text.
    KeptHeading& KeptForText(const HeadingObservation& heading);
    /// The kept heading's names, shortened, made on the first call.
    static const std::vector<std::string>& NamesOf(KeptHeading& kept);
    std::array<KeptHeading, kKeptHeadings> m_keptHeadings;
    /// Where a text of each fingerprint (taken modulo kKeptHints) was last found or kept, so
    /// that a heading kept is mostly found by one look; kKeptHeadings (none) before any.
    static constexpr std::size_t kKeptHints = 64;
    std::array<std::size_t, kKeptHints> m_keptHints = [] {
        std::array<std::size_t, kKeptHints> hints{};
        hints.fill(kKeptHeadings);
        return hints;
    }();
    /// The kept heading last found for a heading layout, by the layout's identity (taken
    /// modulo kLayoutsKnown): a layout's headings are found again without a look at their text.
    /// It holds the layout's text while that kept heading's `made` is still `made`. More places
    /// than kept headings, so that the layouts met once seldom push out those met over and over.
    struct LayoutKept
    {
        std::uint64_t layout = 0;
        std::uint64_t made = 0;
        std::size_t kept = 0;
    };
    static constexpr std::size_t kLayoutsKnown = 64;
    std::array<LayoutKept, kLayoutsKnown> m_layoutKept{};
    std::uint64_t m_nHeadingClock = 0;
    std::uint64_t m_nReport = 1;       ///< counts the reports started; 0 in a KeptHeading is none
    KeptHeading* m_pHeading = nullptr; ///< the current heading's; null before the first
    ReadingEnd m_end;
    bool m_bSawContent = false; ///< the report holds a part header or a dimension block
};
