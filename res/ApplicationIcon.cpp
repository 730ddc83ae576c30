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
    icon.addFile(QStringLiteral(":/icons/rtf2qastor11-16.png"), QSize(16, 16));
    icon.addFile(QStringLiteral(":/icons/rtf2qastor11-32.png"), QSize(32, 32));
    return icon;
}
