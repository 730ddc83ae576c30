#include "BatchRun.h"

std::string MakeImportPath(const std::string& reportFolder)
{
    return reportFolder + "/QASTOR11.TMP";
}

BatchResult ProcessReports(const BatchRequest&, const BatchProgress&)
{
    return {};
}
