#pragma once

#include "ui/win32/DialogServices.h"

#include <string>

/// The application: reads the settings, runs the main dialog, and writes the settings back.
class CConverterApp
{
public:
    /// The program's own: the real file dialogs, message boxes and batch run, and settings
    /// filed under the running executable's name (RunningApplicationName).
    CConverterApp();
    /// With replaced services and the application name the settings are filed under.
    CConverterApp(DialogServices services, std::string applicationName);

    /// Runs the whole program: settings in, the dialog, settings out.
    void StartUp();

private:
    DialogServices m_services;
    std::string m_strApplicationName;
};
