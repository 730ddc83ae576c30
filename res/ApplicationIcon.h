#pragma once

#include <QIcon>

/// Icon 128, the application icon, with its 16 x 16 and 32 x 32 images.
QIcon ApplicationIcon();
