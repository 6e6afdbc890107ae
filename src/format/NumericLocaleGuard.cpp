/*
 * Switches the process-wide numeric locale to "C" for as long as a guard lives, and restores the
 * caller's when the last one goes. Guards may nest or overlap across threads, since the count and
 * the saved name are shared under a mutex.
 */
#include "format/NumericLocaleGuard.h"

#include <clocale>
#include <cstring>
#include <mutex>
#include <string>

namespace {

std::mutex s_Mutex;
int s_GuardCount = 0;
std::string s_CallerLocale;  // Empty while there is nothing to restore.

}  // namespace

NumericLocaleGuard::NumericLocaleGuard() {
    const std::lock_guard lock(s_Mutex);
    const char* current = std::setlocale(LC_NUMERIC, nullptr);
    if (current && std::strcmp(current, "C") != 0) {
        // The name is copied before the next setlocale call, which may overwrite the string. A
        // nested guard finds "C" and leaves the saved name alone.
        s_CallerLocale = current;
        std::setlocale(LC_NUMERIC, "C");
    }
    ++s_GuardCount;
}

NumericLocaleGuard::~NumericLocaleGuard() {
    const std::lock_guard lock(s_Mutex);
    if (--s_GuardCount > 0 || s_CallerLocale.empty()) return;
    std::setlocale(LC_NUMERIC, s_CallerLocale.c_str());
    s_CallerLocale.clear();
}
