#pragma once

// Makes the C runtime's numeric locale "C" until the end of the scope. The locale belongs to the whole
// process, so guards on several threads share one switch: the first sets it and the last restores it.
class NumericLocaleGuard {
public:
    NumericLocaleGuard();
    NumericLocaleGuard(const NumericLocaleGuard&) = delete;
    NumericLocaleGuard& operator=(const NumericLocaleGuard&) = delete;
    ~NumericLocaleGuard();
};
