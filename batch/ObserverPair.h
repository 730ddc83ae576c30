#pragma once

#include "convert/ReportObserver.h"

/// Hands every observation to two observers, the first before the second. Every row goes to
/// both when either wants every row; the second of them is told only of the rows in doubt
/// unless it wants every one too.
class CObserverPair final : public CReportObserver
{
public:
    CObserverPair(CReportObserver& first, CReportObserver& second) : m_first(first), m_second(second) {}

    bool WantsEveryRow() const override
    {
        m_bFirstWantsAll = m_first.WantsEveryRow();
        m_bSecondWantsAll = m_second.WantsEveryRow();
        return m_bFirstWantsAll || m_bSecondWantsAll;
    }
    void OnPartHeader(const PartHeaderObservation& header) override { Both(&CReportObserver::OnPartHeader, header); }
    void OnDimension(const DimensionObservation& dimension) override { Both(&CReportObserver::OnDimension, dimension); }
    void OnHeading(const HeadingObservation& heading) override { Both(&CReportObserver::OnHeading, heading); }
    void OnRow(const RowObservation& row) override
    {
        const bool bInDoubt = RowInDoubt(row.reading, row.headingColumns);
        if (m_bFirstWantsAll || bInDoubt)
            m_first.OnRow(row);
        if (m_bSecondWantsAll || bInDoubt)
            m_second.OnRow(row);
    }
    void OnNulCut(const NulCutObservation& cut) override { Both(&CReportObserver::OnNulCut, cut); }
    void OnMend(const MendObservation& mend) override { Both(&CReportObserver::OnMend, mend); }
    void OnEnd(const ReadingEnd& end) override { Both(&CReportObserver::OnEnd, end); }

private:
    /// Hands one observation to the first, then to the second.
    template <typename Observation>
    void Both(void (CReportObserver::*on)(const Observation&), const Observation& observation)
    {
        (m_first.*on)(observation);
        (m_second.*on)(observation);
    }

    CReportObserver& m_first;
    CReportObserver& m_second;
    // What each wanted when last asked, once per report.
    mutable bool m_bFirstWantsAll = false;
    mutable bool m_bSecondWantsAll = false;
};
