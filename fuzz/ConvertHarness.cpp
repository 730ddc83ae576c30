#include "ConvertHarness.h"

#include "ReportConverter.h"

#include <cstdio>
#include <fstream>
#include <iterator>

ImportCheckParams HarnessParams()
{
    return {"D:\\QUALITY %s %d\\DB1\\", 1};
}

std::string ConvertAndCheck(std::string_view reportBytes, const std::string& workDir)
{
    const std::string reportPath = workDir + "/report.rtf";
    const std::string importPath = workDir + "/QASTOR11.TMP";
    {
        std::ofstream report(reportPath, std::ios::binary | std::ios::trunc);
        report.write(reportBytes.data(), static_cast<std::streamsize>(reportBytes.size()));
        if (!report.flush())
            return "cannot write " + reportPath;
    }
    std::remove(importPath.c_str());

    const ImportCheckParams params = HarnessParams();
    CReportConverter converter;
    converter.m_strDatabasePath = params.databaseFolder;
    converter.m_nVarName = params.varName;
    const ConvertOutcome outcome = converter.ConvertReport(reportPath, importPath);
    if (outcome.status != ConvertOutcome::Status::Converted)
        return "a readable report did not convert (status " +
               std::to_string(static_cast<int>(outcome.status)) + ")";

    std::ifstream import(importPath, std::ios::binary);
    const std::string text((std::istreambuf_iterator<char>(import)), std::istreambuf_iterator<char>());
    const ImportCheckResult check = CheckImportText(text, params);
    if (!check.problem.empty())
        return check.problem;
    if (check.dim2Records != outcome.dim2Records)
        return "the outcome counts " + std::to_string(outcome.dim2Records) +
               " DIM2 records, the import file holds " + std::to_string(check.dim2Records);
    return {};
}
