#pragma once

#include "convert/ByteSink.h"

#include <string>

/// A byte sink that appends to a string held by the caller.
class CStringSink final : public CByteSink
{
public:
    explicit CStringSink(std::string& target) : m_target(target) {}

    std::error_code Write(const char* data, std::size_t size) override
    {
        m_target.append(data, size);
        return {};
    }

private:
    std::string& m_target;
};
