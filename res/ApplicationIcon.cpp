#include "res/ApplicationIcon.h"

#include <QString>

// Q_INIT_RESOURCE must stand outside any namespace; it also makes the linker keep the
// resource object of this static library.
static void InitIconResources()
{
    Q_INIT_RESOURCE(rtf2qastor11);
}

QIcon ApplicationIcon()
{
    InitIconResources();
    QIcon icon;
    for (const int size : {16, 24, 32, 48, 64, 256})
    {
        icon.addFile(QStringLiteral(":/icons/rtf2qastor11-%1.png").arg(size), QSize(size, size));
    }
    return icon;
}
