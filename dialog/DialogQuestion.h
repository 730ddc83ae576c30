#pragma once

#include "dialog/DialogMessage.h"

#include <string>

/// A question before a change that the user may still decline, as both front ends ask it: the
/// text, a button that makes the change and "Cancel", which has the focus, so that Enter never
/// makes it unasked.
struct DialogQuestion
{
    std::string caption;
    std::string text;
    std::string confirm; ///< the face of the button that makes the change ("&Put back")
    MessageIcon icon = MessageIcon::Warning;
};
