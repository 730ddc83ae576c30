/*
 * Looks the code up as an errno value in the standard library's generic category.
 */
#include "batch/SystemErrorText.h"

#include <system_error>

std::string SystemErrorText(unsigned long code)
{
    return std::generic_category().message(static_cast<int>(code));
}
