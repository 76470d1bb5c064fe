#pragma once

#include <utility>

namespace Quarn {

/// Runs a function when the scope ends, however it ends.
template <class Function>
class [[nodiscard]] ScopeExit {
public:
    explicit ScopeExit(Function function) : m_Function(std::move(function)) {}
    ScopeExit(const ScopeExit&) = delete;
    ScopeExit& operator=(const ScopeExit&) = delete;
    ~ScopeExit() { m_Function(); }

private:
    Function m_Function;
};

} // namespace Quarn
