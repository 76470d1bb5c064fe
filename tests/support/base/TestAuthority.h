#pragma once

#include <filesystem>
#include <memory>
#include <string>

namespace Quarn {

/// A certificate and its private key, both PEM files.
struct CertificateFiles {
    std::filesystem::path certificate;
    std::filesystem::path key;
};

/// A certificate authority made afresh for one test, which signs server certificates for loopback.
///
///     const TestAuthority authority(folder.Path());
///     const CertificateFiles server = authority.IssueServerCertificate();
class TestAuthority {
public:
    /// Writes the authority's certificate into `folder`, which must exist; `name` tells the files of two apart.
    explicit TestAuthority(std::filesystem::path folder, std::string name = "authority");
    ~TestAuthority();
    TestAuthority(const TestAuthority&) = delete;
    TestAuthority& operator=(const TestAuthority&) = delete;

    /// What a client must trust.
    const std::filesystem::path& CertificateFile() const { return m_CertificateFile; }

    /// A new key and a certificate for 127.0.0.1 and localhost, valid for a day, written beside the authority's.
    CertificateFiles IssueServerCertificate() const;

private:
    struct Keys;

    std::filesystem::path m_Folder;
    std::string m_Name;
    std::filesystem::path m_CertificateFile;
    std::unique_ptr<Keys> m_Keys;
};

} // namespace Quarn
