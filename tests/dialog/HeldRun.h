#pragma once

// Batch runs for the tests of the dialog's Process: a result that converted some reports, and
// a run that holds the worker thread until the test lets it go.

#include "batch/BatchRun.h"
#include "dialog/BatchRunner.h"
#include "tests/support/Gate.h"

#include <cstddef>
#include <cstdint>
#include <vector>

/// A clean run that converted this many reports, one record each, into QASTOR11.TMP.
inline BatchResult Converted(std::size_t reports)
{
    BatchResult result;
    result.importPath = "QASTOR11.TMP";
    result.importWritten = true;
    result.reportsListed = result.reportsConverted = reports;
    result.dim2Records = static_cast<std::int64_t>(reports);
    return result;
}

/// A run that records its request, reports its first report, says so (reported), and then
/// waits to be let go (release); it ends with Converted(2).
struct SHeldRun
{
    CGate reported;
    CGate release;
    std::vector<BatchRequest> requests;

    BatchRunner Runner()
    {
        return [this](const BatchRequest& request, const BatchProgress& progress) {
            requests.push_back(request);
            progress(1, request.reportPaths.size());
            reported.Open();
            release.Wait();
            progress(2, request.reportPaths.size());
            return Converted(2);
        };
    }
};
