// RTF2Qastor11.exe: the dialog program. All of it happens in CConverterApp::StartUp.
#include "ui/win32/ConverterApp.h"

#include <windows.h>

#include <commctrl.h>
#include <objbase.h>

int WINAPI WinMain(HINSTANCE /*instance*/, HINSTANCE /*previous*/, LPSTR /*commandLine*/, int /*show*/)
{
    // The common controls of the manifest's version 6: visual styles, edit placeholders,
    // tooltips and the progress bar.
    INITCOMMONCONTROLSEX controls{sizeof controls, ICC_STANDARD_CLASSES | ICC_WIN95_CLASSES | ICC_PROGRESS_CLASS};
    InitCommonControlsEx(&controls);
    // The file dialogs and the accessibility services use COM on this thread.
    const HRESULT com = CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED | COINIT_DISABLE_OLE1DDE);

    CConverterApp application;
    application.StartUp();

    if (SUCCEEDED(com))
        CoUninitialize();
    return 0; // the exit status carries no meaning
}
