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
    void OnPartHeader(const PartHeaderObservation& header) override
    {
        m_first.OnPartHeader(header);
        m_second.OnPartHeader(header);
    }
    void OnDimension(const DimensionObservation& dimension) override
    {
        m_first.OnDimension(dimension);
        m_second.OnDimension(dimension);
    }
    void OnHeading(const HeadingObservation& heading) override
    {
        m_first.OnHeading(heading);
        m_second.OnHeading(heading);
    }
    void OnRow(const RowObservation& row) override
    {
        const bool bInDoubt = RowInDoubt(row.reading, row.headingColumns);
        if (m_bFirstWantsAll || bInDoubt)
            m_first.OnRow(row);
        if (m_bSecondWantsAll || bInDoubt)
            m_second.OnRow(row);
    }
    void OnNulCut(const NulCutObservation& cut) override
    {
        m_first.OnNulCut(cut);
        m_second.OnNulCut(cut);
    }
    void OnMend(const MendObservation& mend) override
    {
        m_first.OnMend(mend);
        m_second.OnMend(mend);
    }
    void OnEnd(const ReadingEnd& end) override
    {
        m_first.OnEnd(end);
        m_second.OnEnd(end);
    }

private:
    CReportObserver& m_first;
    CReportObserver& m_second;
    // What each wanted when last asked, once per report.
    mutable bool m_bFirstWantsAll = false;
    mutable bool m_bSecondWantsAll = false;
};
