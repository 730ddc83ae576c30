/*
 * Assembles conversion options from a request and the reading choices.
 */
#include "batch/RunConvertOptions.h"

#include "batch/ImportLocation.h"
#include "codec/RtfNames.h"

ConvertOptions RunConvertOptions(const BatchRequest& request, const ReadingChoices& reading)
{
    // Static because the returned options keep its address.
    static const CRtfNameDecoder kDecoder;
    ConvertOptions options(ImportDatabaseFolder(request.databaseFolder), request.naming, reading);
    options.nameDecoder = &kDecoder;
    return options;
}
