// ReadText and ReadInt, the same over every store: a value read as it is stored, the default
// for one that is absent or could not be read.
#include "settings/SettingsStore.h"

#include <utility>

std::string CSettingsStore::ReadText(const std::string& section, const std::string& entry,
                                     const std::string& defaultValue) const
{
    StoredText text = QueryText(section, entry);
    if (text.state != StoredState::Read)
        return defaultValue;
    return std::move(text.value);
}

int CSettingsStore::ReadInt(const std::string& section, const std::string& entry, int defaultValue) const
{
    const StoredInt value = QueryInt(section, entry);
    return value.state == StoredState::Read ? value.value : defaultValue;
}
