#pragma once

// What the history window says when a kept import file is put back: the question before, and
// what became of the folder after.

#include "batch/ImportChanges.h"
#include "batch/ImportRestore.h"
#include "dialog/DialogMessage.h"
#include "dialog/DialogQuestion.h"

#include <string_view>

/// The caption of the question before a put-back.
inline constexpr std::string_view kHistoryPutBackCaption = "Put back a kept import file";

/// The face of the history window's button that puts the selected run's replaced file back.
inline constexpr std::string_view kPutBackCaption = "&Put back...";

/// The question before the file that `change` names is put back: "QASTOR11.TMP will hold the 6
/// records of 2027-01-03 19:41 again; the file it holds now is kept as QASTOR11.TMP.previous".
/// `importThere`: the folder holds an import file now, which the put-back keeps.
DialogQuestion PutBackQuestion(const RunImportChange& change, bool importThere);

/// What a put-back did, in the words of the command line's --restore: the import file that
/// holds the kept file's bytes now and where the replaced one went, then every problem and
/// note; or, when it was not put back, why, and that the import file is as it was. Paths in
/// the text are shortened as a run's message shortens them; the details have them whole.
DialogMessage MessageOfRestore(const RestoreRequest& request, const RestoreResult& result);
