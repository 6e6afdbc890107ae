#pragma once

#include <cstdlib>
#include <optional>
#include <string>

// Sets an environment variable, or unsets it for a null value, until the end of the scope.
class ScopedEnv {
public:
    ScopedEnv(const char* name, const char* value) : m_Name(name) {
        if (const char* previous = std::getenv(name)) m_Previous = previous;
        Set(value);
    }
    ScopedEnv(const ScopedEnv&) = delete;
    ScopedEnv& operator=(const ScopedEnv&) = delete;
    ~ScopedEnv() { Set(m_Previous ? m_Previous->c_str() : nullptr); }

private:
    void Set(const char* value) { value ? setenv(m_Name.c_str(), value, 1) : unsetenv(m_Name.c_str()); }

    std::string m_Name;
    std::optional<std::string> m_Previous;
};
