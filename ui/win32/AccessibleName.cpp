// Names go to the system's accessibility services (IAccPropServices), which answer for the
// control's own accessible object from then on. COM is initialised by the program's main.
#include "ui/win32/AccessibleName.h"

#include "ui/win32/WideText.h"

#include <initguid.h>
#include <oleacc.h>

#include <string>

bool SetAccessibleName(HWND control, std::string_view name)
{
    if (control == nullptr || name.empty())
        return false;
    const std::wstring wide = Widened(name);

    IAccPropServices* services = nullptr;
    if (FAILED(CoCreateInstance(CLSID_AccPropServices, nullptr, CLSCTX_INPROC_SERVER, IID_IAccPropServices,
                                reinterpret_cast<void**>(&services))))
        return false;
    const HRESULT result = services->SetHwndPropStr(control, static_cast<DWORD>(OBJID_CLIENT), CHILDID_SELF,
                                                    PROPID_ACC_NAME, wide.c_str());
    services->Release();
    return SUCCEEDED(result);
}
