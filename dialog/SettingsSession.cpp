/*
 * Carries the dialog's settings from the store into its state and back. Load fills the state with
 * defaults, replaces those the store can supply, and remembers both what the dialog will show and
 * how each read went. Save needs that record to decide which values to write, so the same session
 * has to serve both calls, with the dialog run between them. Neither throws a failure at the
 * caller as such: trouble comes back as a message, which RunWithSettings passes to its tell
 * callback.
 */
#include "dialog/SettingsSession.h"

#include "platform/AnsiNames.h"
#include "platform/SystemErrors.h"

#include <array>
#include <string>
#include <utility>
#include <vector>

// The store holds the two folders as the statistics database reads them (on Windows the ANSI
// code page's bytes, as older versions stored them), the dialog as the program's own names.
namespace
{
// A system error's text takes precedence over the failure's own reason. The place is put in front
// in quotes only when there is one, so the failures Save composes itself read as a plain sentence.
std::string ReasonOf(const StoreFailure& failure)
{
    const std::string reason = failure.error ? SystemErrorText(failure.error) : failure.reason;
    return failure.place.empty() ? reason : "'" + failure.place + "': " + reason;
}

// A value read or absent is written even when unchanged. An unreadable one is written only if it
// differs from what was shown: with 0 shown as its default, 0 at the end leaves the stored value
// alone, while 1 replaces it.
template <class Value>
bool IsToBeWritten(StoredState state, const Value& shown, const Value& now)
{
    return state != StoredState::Unreadable || shown != now;
}
} // namespace

// The reading choices, read and written as UseDimensionName is.
const std::array<CSettingsSession::IntValue, 3> CSettingsSession::kChoiceValues{{
    {kEntryFillByName, &CConverterState::m_bFillByName, &CSettingsSession::m_fillByName},
    {kEntryDecimalComma, &CConverterState::m_bDecimalComma, &CSettingsSession::m_decimalComma},
    {kEntryDecodeNames, &CConverterState::m_bDecodeNames, &CSettingsSession::m_decodeNames},
}};

std::optional<DialogMessage> CSettingsSession::Load(CConverterState& state)
{
    state.m_strDatabasePath.clear();
    state.m_strEditPath.clear();
    state.m_bUseDimensionName = kDefaultUseDimensionName;
    for (const IntValue& value : kChoiceValues)
        state.*value.member = 0;
    // Taken once the defaults are set, so that it also holds for a refused store, where nothing
    // further is read.
    m_shown = state;
    if (const std::optional<StoreFailure> refusal = m_store.Refusal())
    {
        // The stored states are still Absent here, which Save would take as leave to write every
        // value; this flag alone holds it back.
        m_bRefused = true;
        return MessageOfRefusedSettings(*refusal);
    }
    StoredText databasePath = m_store.QueryText(kSettingsSection, kEntryDatabasePath);
    StoredText editPath = m_store.QueryText(kSettingsSection, kEntryEditPath);
    const StoredInt useDimensionName = m_store.QueryInt(kSettingsSection, kEntryUseDimensionName);
    m_databasePath = databasePath.state;
    m_editPath = editPath.state;
    m_useDimensionName = useDimensionName.state;
    // Absent and Unreadable both leave the default in place; the difference between them matters
    // only in Save.
    if (databasePath.state == StoredState::Read)
        state.m_strDatabasePath = NameFromAnsi(databasePath.value);
    if (editPath.state == StoredState::Read)
        state.m_strEditPath = NameFromAnsi(editPath.value);
    if (useDimensionName.state == StoredState::Read)
        state.m_bUseDimensionName = useDimensionName.value;
    for (const IntValue& value : kChoiceValues)
    {
        const StoredInt stored = m_store.QueryInt(kSettingsSection, value.entry);
        this->*value.state = stored.state;
        if (stored.state == StoredState::Read)
            state.*value.member = stored.value;
        m_shown.*value.member = state.*value.member;
    }
    // The folders are recorded after their conversion from ANSI, in the form the dialog uses, so
    // Save compares like with like.
    m_shown.m_strDatabasePath = state.m_strDatabasePath;
    m_shown.m_strEditPath = state.m_strEditPath;
    m_shown.m_bUseDimensionName = state.m_bUseDimensionName;
    return std::nullopt;
}

std::optional<DialogMessage> CSettingsSession::Save(const CConverterState& state)
{
    if (m_bRefused)
        return std::nullopt; // told at the start, and the file is left as it is
    std::vector<SettingsEntry> values;
    // A text longer than a read takes would come back as unreadable, and a folder the code page
    // cannot hold would come back as another: neither is written, and the value stored before
    // stays.
    std::vector<std::string> tooLong;
    std::vector<std::string> notAnsi;
    const auto addText = [&](StoredState stored, const char* entry, const std::string& shown, const std::string& now,
                             const char* what) {
        // Tested before the conversion, so a value that is to be left alone can't cause a
        // complaint either.
        if (!IsToBeWritten(stored, shown, now))
            return;
        // The limit applies to the converted bytes, not to the dialog's text; exactly
        // kMaxStoredTextBytes still fits.
        const std::optional<std::string> bytes = DatabaseBytesOf(now);
        if (!bytes)
            notAnsi.emplace_back(what);
        else if (bytes->size() > kMaxStoredTextBytes)
            tooLong.emplace_back(what);
        else
            values.push_back({entry, *bytes});
    };
    addText(m_databasePath, kEntryDatabasePath, m_shown.m_strDatabasePath, state.m_strDatabasePath,
            "the database folder");
    addText(m_editPath, kEntryEditPath, m_shown.m_strEditPath, state.m_strEditPath, "the report folder");
    if (IsToBeWritten(m_useDimensionName, m_shown.m_bUseDimensionName, state.m_bUseDimensionName))
        values.push_back({kEntryUseDimensionName, state.m_bUseDimensionName});
    for (const IntValue& value : kChoiceValues)
    {
        if (IsToBeWritten(this->*value.state, m_shown.*value.member, state.*value.member))
            values.push_back({value.entry, state.*value.member});
    }

    std::optional<StoreFailure> failure;
    if (!values.empty())
        failure = m_store.WriteEntries(kSettingsSection, values);
    // One message at most is returned: a failed write comes first, then a text too long, then one
    // the code page can't hold. By now the other values have been written, so these two concern
    // only the folder named, the database folder if both are affected.
    if (!failure && !tooLong.empty())
        failure = StoreFailure{{},
                               {},
                               tooLong.front() + " is longer than " + std::to_string(kMaxStoredTextBytes) +
                                   " bytes, more than the settings keep"};
    if (!failure && !notAnsi.empty())
        failure = StoreFailure{{},
                               {},
                               notAnsi.front() + " has characters that the system's ANSI code page, in which the "
                                                 "statistics database reads it, cannot hold"};
    if (!failure)
        return std::nullopt;
    return MessageOfUnsavedSettings(*failure);
}

// The message from Load is dropped, so a refused store looks the same to this caller as one
// without values.
void LoadSettings(CSettingsStore& store, CConverterState& state)
{
    CSettingsSession session(store);
    session.Load(state);
}

void RunWithSettings(CSettingsStore& store, CConverterState& state,
                     const std::function<void(CConverterState&)>& runDialog)
{
    // The empty function stands for "nobody to tell"; the overload below tests tell before each
    // call.
    RunWithSettings(store, state, {}, runDialog);
}

void RunWithSettings(CSettingsStore& store, CConverterState& state,
                     const std::function<void(const DialogMessage&)>& tell,
                     const std::function<void(CConverterState&)>& runDialog)
{
    CSettingsSession session(store);
    const std::optional<DialogMessage> atStart = session.Load(state);
    if (atStart && tell)
        tell(*atStart);
    runDialog(state);
    const std::optional<DialogMessage> atEnd = session.Save(state);
    if (atEnd && tell)
        tell(*atEnd);
}

DialogMessage MessageOfUnsavedSettings(const StoreFailure& failure)
{
    DialogMessage message;
    message.caption = kProgramCaption;
    message.icon = MessageIcon::Warning;
    message.text = "The settings could not be saved: " + ReasonOf(failure);
    return message;
}

// The text relies on Load setting the defaults before it returns and on Save writing nothing after
// a refusal; a change to either has to be matched here.
DialogMessage MessageOfRefusedSettings(const StoreFailure& failure)
{
    DialogMessage message;
    message.caption = kProgramCaption;
    message.icon = MessageIcon::Warning;
    message.text = "The settings could not be read: " + ReasonOf(failure) +
                   ".\nThe file is left as it is; the folders and the naming choice start empty, and what is chosen "
                   "now is not saved.";
    return message;
}
