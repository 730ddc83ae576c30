#pragma once

#include <string>
#include <string_view>

/// A parameterised case's name from its description: the description's letters and digits,
/// each word begun with a capital ("CR as last byte" gives "CRAsLastByte"), so the name is a
/// valid test name and the same on every build. An empty description gives "Empty".
std::string CaseName(std::string_view description);
