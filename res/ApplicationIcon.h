#pragma once

#include <QIcon>

/// Icon 128, the application icon, with its images from 16 x 16 to 256 x 256 pixels.
QIcon ApplicationIcon();
