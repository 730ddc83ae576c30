#include "ReportConverter.h"

ConvertOutcome CReportConverter::ConvertReport(const std::string&, const std::string&)
{
    return {};
}
