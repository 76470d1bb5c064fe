#pragma once

#include <unistd.h>

#include <utility>

namespace Quarn {

/// Owns an open file or socket.
class FileDescriptor {
public:
    explicit FileDescriptor(int descriptor = -1) : m_Descriptor(descriptor) {}
    FileDescriptor(FileDescriptor&& other) noexcept : m_Descriptor(std::exchange(other.m_Descriptor, -1)) {}
    FileDescriptor& operator=(FileDescriptor&& other) noexcept {
        std::swap(m_Descriptor, other.m_Descriptor);
        return *this;
    }
    ~FileDescriptor() { Close(); }

    explicit operator bool() const { return m_Descriptor >= 0; }
    int Get() const { return m_Descriptor; }

    /// False when the system reports an error, which for a written file may be the first sign of a full disk.
    bool Close() { return m_Descriptor < 0 || ::close(std::exchange(m_Descriptor, -1)) == 0; }

private:
    int m_Descriptor;
};

} // namespace Quarn
