#include "batch/RunConvertOptions.h"

#include "batch/ImportLocation.h"
#include "codec/RtfNames.h"

ConvertOptions RunConvertOptions(const BatchRequest& request)
{
    static const CRtfNameDecoder kDecoder;
    ConvertOptions options(ImportDatabaseFolder(request.databaseFolder), request.naming, request.reading);
    options.nameDecoder = &kDecoder;
    return options;
}
