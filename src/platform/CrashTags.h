#pragma once

#include "platform/Preferences.h"

namespace Quarn {

/// Facts that help to explain a crash, such as the product and the user's id. They are saved as they are set, for the
/// user to attach to a report, and are sent nowhere. Safe on any thread.
class CrashTags {
public:
    explicit CrashTags(std::filesystem::path file) : m_Tags(std::move(file)) {}

    void Set(const std::string& name, const std::string& value) { m_Tags.Set(name, value); }
    std::optional<std::string> Get(const std::string& name) const { return m_Tags.Get(name); }

private:
    Preferences m_Tags;
};

} // namespace Quarn
