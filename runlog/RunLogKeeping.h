#pragma once

#include <string>
#include <vector>

/// A kept import file taking a name, both names within the report folder: the import file
/// becoming QASTOR11.TMP.previous, or QASTOR11.TMP.previous becoming an older kept file.
struct RunLogMove
{
    std::string from;
    std::string to;

    bool operator==(const RunLogMove&) const = default;
};

/// What a run did with the kept import files, as its line names it.
struct RunLogKeeping
{
    std::vector<RunLogMove> kept;     ///< the names kept files took, in the order taken
    std::vector<std::string> removed; ///< kept files the bound no longer kept, removed
    std::string restored;             ///< the kept file a run put back; empty for a converting run

    bool Empty() const { return kept.empty() && removed.empty() && restored.empty(); }
    bool operator==(const RunLogKeeping&) const = default;
};
