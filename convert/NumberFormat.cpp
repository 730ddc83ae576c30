#include "NumberFormat.h"

void AppendFixed12_6(std::string&, double) {}

void AppendInt(std::string&, std::int64_t) {}

void AppendInt2(std::string&, std::int32_t) {}
