/*
 * Turns a message's icon into its MB_ICON flag; None adds none, giving 0.
 */
#include "ui/win32/MessageBoxIcon.h"

UINT MessageBoxIcon(MessageIcon icon)
{
    switch (icon)
    {
    case MessageIcon::Information:
        return MB_ICONINFORMATION;
    case MessageIcon::Warning:
        return MB_ICONWARNING;
    case MessageIcon::None:
        break;
    }
    return 0;
}
