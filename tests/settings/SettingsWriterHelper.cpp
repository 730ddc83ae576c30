// A second copy of the program for the settings tests, writing to the store named by
// XDG_CONFIG_HOME.
//   settings_writer_helper repeat <A|B> <count>
//     stores writer A's or B's three values <count> times; exit code 1 if a write failed.
//   settings_writer_helper write-then-read <A|B>
//     stores DatabasePath "/unsaved/<A|B>" once, then prints "written=<0|1>" and the
//     DatabasePath that a fresh read gives, as "read=<text>" ("<absent>" when there is none).

#include "settings/SettingsStore.h"
#include "tests/settings/SettingsWriterValues.h"

#include <charconv>
#include <iostream>
#include <string>
#include <string_view>

int main(int argc, char** argv)
{
    if (argc < 3 || std::string_view(argv[2]).size() != 1)
    {
        std::cerr << "usage: settings_writer_helper repeat|write-then-read A|B [count]\n";
        return 2;
    }
    const std::string_view mode = argv[1];
    const char writer = argv[2][0];
    CSettingsStore store(kSettingsKey, "RTF2Qastor11");

    if (mode == "write-then-read")
    {
        const bool written = store.WriteText(kSettingsSection, kEntryDatabasePath, std::string("/unsaved/") + writer);
        std::cout << "written=" << (written ? 1 : 0) << '\n'
                  << "read=" << store.ReadText(kSettingsSection, kEntryDatabasePath, "<absent>") << '\n';
        return 0;
    }

    int count = 0;
    const std::string_view countText = argc > 3 ? argv[3] : "";
    if (mode != "repeat" ||
        std::from_chars(countText.data(), countText.data() + countText.size(), count).ec != std::errc())
    {
        std::cerr << "usage: settings_writer_helper repeat A|B <count>\n";
        return 2;
    }
    bool allWritten = true;
    for (int i = 0; i < count; ++i)
    {
        allWritten = store.WriteText(kSettingsSection, kEntryDatabasePath, WriterDatabasePath(writer)) && allWritten;
        allWritten = store.WriteText(kSettingsSection, kEntryEditPath, WriterEditPath(writer)) && allWritten;
        allWritten =
            store.WriteInt(kSettingsSection, kEntryUseDimensionName, WriterUseDimensionName(writer)) && allWritten;
    }
    return allWritten ? 0 : 1;
}
