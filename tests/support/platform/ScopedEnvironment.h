#pragma once

#include "platform/Environment.h"

#include <cstdlib>

namespace Quarn {

/// Sets an environment variable, or with none removes it, for as long as it lives.
class ScopedEnvironment {
public:
    ScopedEnvironment(const char* name, const std::optional<std::string>& value)
        : m_Name(name), m_Former(ReadEnvironment(name)) {
        Assign(value);
    }
    ~ScopedEnvironment() { Assign(m_Former); }
    ScopedEnvironment(const ScopedEnvironment&) = delete;
    ScopedEnvironment& operator=(const ScopedEnvironment&) = delete;

private:
    void Assign(const std::optional<std::string>& value) const {
        if (value)
            ::setenv(m_Name.c_str(), value->c_str(), 1);
        else
            ::unsetenv(m_Name.c_str());
    }

    std::string m_Name;
    std::optional<std::string> m_Former;
};

} // namespace Quarn
