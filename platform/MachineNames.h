#pragma once

#include <string>

/// The name of the user this program runs as, as the system knows it ("quality"); its number
/// when it has no name.
std::string UserName();

/// This machine's name on the network ("CMM-2"); empty when the system gives none.
std::string HostName();
