#pragma once

#include <filesystem>
#include <functional>
#include <optional>
#include <string>

namespace Quarn {

/// A folder through which several processes of the local services share what must outlast any one of them: the
/// logins they handed out and the keys they sign with. Files are replaced whole, so a reader never sees a part, and a
/// change is made under a lock on the folder. Readable by its owner alone. Safe on any thread.
class SharedState {
public:
    explicit SharedState(std::filesystem::path folder);
    ~SharedState();
    SharedState(const SharedState&) = delete;
    SharedState& operator=(const SharedState&) = delete;

    /// The file's content, or none when it does not exist.
    std::optional<std::string> Read(const std::string& name) const;
    /// Replaces the content of the file with what `change` makes of it, while no other process changes it. The stamp,
    /// if given, is taken of the file written, before another process may replace it.
    void Change(const std::string& name, const std::function<std::string(std::optional<std::string>)>& change,
                std::string* stamp = nullptr);
    /// A random key kept under this name: the same for every process that shares the folder.
    std::string Key(const std::string& name);
    /// Whether the file has been replaced since the stamp was taken; takes a new one.
    bool HasChanged(const std::string& name, std::string& stamp) const;

private:
    std::filesystem::path m_Folder;
    int m_Lock = -1;
};

} // namespace Quarn
