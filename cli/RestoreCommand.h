#pragma once

#include "batch/ImportRestore.h"

#include <ostream>

/// The command line's --restore: puts the kept import file back and says so on `out`, or
/// names every problem on `err`. Gives the exit status: 0 when the file is back in place.
int RunRestore(const RestoreRequest& request, std::ostream& out, std::ostream& err);
