// One use of the dialog's settings without the dialog, for the tests that need another user:
//   settings_session_helper <application name> [<report folder>]
// reads the settings of the store named by XDG_CONFIG_HOME, sets the report folder when one
// is given (as if typed), writes them back, and prints each message the user would be told,
// one a line.
#include "dialog/SettingsSession.h"

#include "settings/SettingsStore.h"

#include <iostream>
#include <string>

int main(int argc, char** argv)
{
    if (argc < 2)
    {
        std::cerr << "usage: settings_session_helper <application name> [<report folder>]\n";
        return 2;
    }
    CSettingsStore store(kSettingsKey, argv[1]);
    CConverterState state;
    RunWithSettings(
        store, state, [](const DialogMessage& message) { std::cout << message.text << '\n'; },
        [&](CConverterState& shown) {
            if (argc > 2)
                shown.m_strEditPath = argv[2];
        });
    return 0;
}
