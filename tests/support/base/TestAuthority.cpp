/*
 * Makes a self-signed authority with OpenSSL and lets it sign server certificates for loopback.
 * The constructor creates the key, signs the certificate with it and writes the certificate out,
 * while the authority's key stays in memory. IssueServerCertificate then signs each new server key
 * with that pair and writes both files. Steps that go through Require throw on failure.
 */
#include "support/base/TestAuthority.h"

#include <openssl/bn.h>
#include <openssl/evp.h>
#include <openssl/pem.h>
#include <openssl/rand.h>
#include <openssl/x509v3.h>

#include <atomic>
#include <stdexcept>

namespace Quarn {
namespace {

constexpr long k_Day = 24 * 60 * 60;
// Certificates start to be valid an hour in the past, so a small difference between clocks does
// not make a new one not yet valid.
constexpr long k_ClockSlack = 60 * 60;

using KeyPointer = std::unique_ptr<EVP_PKEY, decltype(&EVP_PKEY_free)>;
using CertificatePointer = std::unique_ptr<X509, decltype(&X509_free)>;

void Require(bool done, const char* what) {
    if (!done)
        throw std::runtime_error(std::string("Cannot make a test certificate: ") + what);
}

KeyPointer NewKey() {
    KeyPointer key(EVP_EC_gen("P-256"), &EVP_PKEY_free);
    Require(key != nullptr, "no key");
    return key;
}

void AddExtension(X509* certificate, X509* issuer, int nid, const char* value) {
    X509V3_CTX context;
    X509V3_set_ctx_nodb(&context);
    // The key identifier extensions are worked out from the two certificates in this context, so a
    // text value alone would not do.
    X509V3_set_ctx(&context, issuer, certificate, nullptr, nullptr, 0);
    X509_EXTENSION* extension = X509V3_EXT_conf_nid(nullptr, &context, nid, value);
    Require(extension != nullptr, "a bad extension");
    // OpenSSL adds a copy, at the end because of the -1, so the original is still ours to free.
    X509_add_ext(certificate, extension, -1);
    X509_EXTENSION_free(extension);
}

/// Signed by `issuerKey`, or by its own key when `issuer` is none.
CertificatePointer NewCertificate(const char* commonName, EVP_PKEY* key, X509* issuer, EVP_PKEY* issuerKey) {
    CertificatePointer certificate(X509_new(), &X509_free);
    // Versions count from zero, so 2 means version 3, the one that allows extensions.
    X509_set_version(certificate.get(), 2);
    // Two certificates of one issuer must never share a serial number.
    std::uint64_t serial = 0;
    Require(RAND_bytes(reinterpret_cast<unsigned char*>(&serial), sizeof serial) == 1, "no randomness");
    BIGNUM* number = BN_new();
    // The shift leaves 63 random bits, so the number fits in eight bytes with the sign bit clear.
    BN_set_word(number, serial >> 1);
    BN_to_ASN1_INTEGER(number, X509_get_serialNumber(certificate.get()));
    BN_free(number);

    X509_NAME* name = X509_get_subject_name(certificate.get());
    X509_NAME_add_entry_by_txt(name, "CN", MBSTRING_ASC, reinterpret_cast<const unsigned char*>(commonName), -1, -1, 0);
    X509_set_issuer_name(certificate.get(), issuer ? X509_get_subject_name(issuer) : name);
    X509_gmtime_adj(X509_getm_notBefore(certificate.get()), -k_ClockSlack);
    X509_gmtime_adj(X509_getm_notAfter(certificate.get()), k_Day);
    // The key must be set before the extensions, as the subject key identifier is a hash of it.
    X509_set_pubkey(certificate.get(), key);

    X509* signer = issuer ? issuer : certificate.get();
    AddExtension(certificate.get(), signer, NID_subject_key_identifier, "hash");
    // This follows the subject identifier because a self-signed certificate is its own issuer, and
    // the value is read from there.
    AddExtension(certificate.get(), signer, NID_authority_key_identifier, "keyid:always");
    if (issuer) {
        AddExtension(certificate.get(), signer, NID_basic_constraints, "critical,CA:FALSE");
        AddExtension(certificate.get(), signer, NID_key_usage, "critical,digitalSignature");
        AddExtension(certificate.get(), signer, NID_ext_key_usage, "serverAuth");
        // Clients check the address they dialled against this list, and a numeric address needs an
        // IP entry.
        AddExtension(certificate.get(), signer, NID_subject_alt_name, "IP:127.0.0.1,DNS:localhost");
    } else {
        AddExtension(certificate.get(), signer, NID_basic_constraints, "critical,CA:TRUE");
        AddExtension(certificate.get(), signer, NID_key_usage, "critical,keyCertSign,cRLSign");
    }
    // Signing comes last because the signature covers all the fields above. The call returns the
    // signature's length, hence the test for more than zero.
    Require(X509_sign(certificate.get(), issuerKey, EVP_sha256()) > 0, "signing failed");
    return certificate;
}

template <class Write>
void WritePem(const std::filesystem::path& file, const Write& write) {
    const std::unique_ptr<BIO, decltype(&BIO_free)> out(BIO_new_file(file.c_str(), "w"), &BIO_free);
    Require(out && write(out.get()) == 1, "cannot write a file");
}

} // namespace

struct TestAuthority::Keys {
    KeyPointer key = NewKey();
    // Starts empty because making the certificate needs the key, which the constructor body has at
    // hand.
    CertificatePointer certificate{nullptr, &X509_free};
};

TestAuthority::TestAuthority(std::filesystem::path folder, std::string name)
    : m_Folder(std::move(folder)),
      m_Name(std::move(name)),
      m_CertificateFile(m_Folder / (m_Name + ".pem")),
      m_Keys(std::make_unique<Keys>()) {
    const std::string commonName = "Morvane test " + m_Name;
    m_Keys->certificate = NewCertificate(commonName.c_str(), m_Keys->key.get(), nullptr, m_Keys->key.get());
    WritePem(m_CertificateFile, [&](BIO* out) { return PEM_write_bio_X509(out, m_Keys->certificate.get()); });
}

// Defined here because unique_ptr can destroy Keys only where the type is complete.
TestAuthority::~TestAuthority() = default;

CertificateFiles TestAuthority::IssueServerCertificate() const {
    // Shared by all authorities of the process and atomic, so no two calls get the same number:
    // the first gives "authority-server-1.pem" under the default name.
    static std::atomic<int> s_Issued = 0;
    const std::string stem = m_Name + "-server-" + std::to_string(++s_Issued);
    const CertificateFiles files{m_Folder / (stem + ".pem"), m_Folder / (stem + ".key")};
    const KeyPointer key = NewKey();
    const CertificatePointer certificate =
        NewCertificate("127.0.0.1", key.get(), m_Keys->certificate.get(), m_Keys->key.get());
    WritePem(files.certificate, [&](BIO* out) { return PEM_write_bio_X509(out, certificate.get()); });
    // With no cipher given, the key is written unencrypted, and a server can load it without a
    // pass phrase.
    WritePem(files.key,
             [&](BIO* out) { return PEM_write_bio_PrivateKey(out, key.get(), nullptr, nullptr, 0, nullptr, nullptr); });
    return files;
}

} // namespace Quarn
