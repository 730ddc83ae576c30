#include "NumberScan.h"

bool ScanDouble(const char*&, const char*, double&) { return false; }

bool ScanInt32(const char*&, const char*, std::int32_t&) { return false; }
