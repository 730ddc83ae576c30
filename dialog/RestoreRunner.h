#pragma once

#include "batch/ImportRestore.h"
#include "dialog/DialogMessage.h"

#include <functional>

/// Puts a kept import file back. The history window holds one so that tests can stand in for
/// the real one; the program's own is DefaultRestoreRunner.
using RestoreRunner = std::function<RestoreResult(const RestoreRequest&)>;

/// The real put-back, RestoreImport.
RestoreRunner DefaultRestoreRunner();

/// Puts the file back and returns what to show: the put-back's message (MessageOfRestore), or
/// for one that threw, a warning with the reason, never a crash.
DialogMessage RestoreAndTell(const RestoreRunner& restore, const RestoreRequest& request);
