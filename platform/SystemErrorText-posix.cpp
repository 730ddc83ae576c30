/*
 * Takes the words for an error from its own category.
 */
#include "platform/SystemErrorText.h"

std::string SystemErrorText(const std::error_code& error)
{
    return error.message();
}
