// "Reading...": what its window shows of the state and the report folder's station file, and
// what OK gives back.
#include "dialog/ReadingSettings.h"

#include "batch/StationFile.h"
#include "tests/support/FileBytes.h"
#include "tests/support/ScratchFolder.h"

#include <gtest/gtest.h>

namespace
{
// A check the user left as it was keeps the stored value (5 stays 5); one changed is 0 or 1.
TEST(ReadingSettings, OkChangesOnlyWhatTheUserChanged)
{
    CConverterState state;
    state.m_bFillByName = 5;
    state.m_bDecimalComma = 0;
    state.m_bDecodeNames = -1;
    ApplyReadingSettings({true, true, true, ""}, state);
    EXPECT_EQ(state.m_bFillByName, 5);
    EXPECT_EQ(state.m_bDecimalComma, 1);
    EXPECT_EQ(state.m_bDecodeNames, -1);
    ApplyReadingSettings({false, false, true, ""}, state);
    EXPECT_EQ(state.m_bFillByName, 0);
    EXPECT_EQ(state.m_bDecimalComma, 0);
    EXPECT_EQ(state.m_bDecodeNames, -1);
}

// The note tells what the report folder's station file decides over these settings.
TEST(ReadingSettings, TheNoteSaysWhatTheStationFileDecides)
{
    struct Case
    {
        const char* name;
        const char* station; ///< nullptr: none
        std::string note;
    };
    const Case cases[] = {
        {"no station file", nullptr,
         "The report folder has no station file (RTF2Qastor11.ini): these choices hold for its reports."},
        {"some choices", "[Reading]\nFill = by-name\nDecodeNames = no\n",
         "For the reports of this folder its station file RTF2Qastor11.ini decides: fill by-name, names as "
         "printed; these choices hold for the rest."},
        {"every choice", "[Reading]\nFill = by-position\nDecimalComma = yes\nDecodeNames = yes\n",
         "For the reports of this folder its station file RTF2Qastor11.ini decides: fill by-position, decimal "
         "comma, names decoded; these choices hold for the rest."},
        {"nothing it takes", "[Reading]\nFill = sideways\n",
         "The report folder's station file RTF2Qastor11.ini decides none of these choices; a run names what it "
         "could not take from it."},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        CScratchFolder folder;
        if (c.station != nullptr)
            WriteBytes(folder.File(kStationFileName), c.station);
        CConverterState state;
        state.m_strEditPath = folder.Folder();
        state.m_bDecodeNames = 1;
        const ReadingSettings settings = ReadingSettingsOf(state);
        EXPECT_EQ(settings.stationNote, c.note);
        EXPECT_TRUE(settings.bDecodeNames);
        EXPECT_FALSE(settings.bFillByName);
    }
}
} // namespace
