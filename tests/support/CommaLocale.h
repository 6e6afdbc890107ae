#pragma once

#include "support/ScopedEnv.h"

// Until the end of the scope, the C runtime writes 3.2 as "3,2".
class CommaLocale {
public:
    CommaLocale();
    CommaLocale(const CommaLocale&) = delete;
    CommaLocale& operator=(const CommaLocale&) = delete;
    ~CommaLocale();

    static bool IsInForce();

private:
    ScopedEnv m_Path;  // Whoever switches back to this locale must find it again.
};
