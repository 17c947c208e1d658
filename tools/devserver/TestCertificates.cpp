/*
 * Builds a two-level certificate chain with OpenSSL and stores it as PEM files that last as long
 * as the owning object. `create` makes the temporary folder first and hands it to a
 * `TestCertificates`, then generates both keys, signs the authority with its own key and the
 * server certificate with the authority's, and writes the files last. `shared` wraps `create` with
 * a process-wide copy behind a mutex. The helpers report failure through null or false, and
 * `create` turns that into a message.
 */
#include "tools/devserver/TestCertificates.h"

#include <fcntl.h>
#include <openssl/bn.h>
#include <openssl/err.h>
#include <openssl/evp.h>
#include <openssl/pem.h>
#include <openssl/x509.h>
#include <openssl/x509v3.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <mutex>

namespace devserver {

namespace {

using platform::Failure;

struct KeyFree {
    void operator()(EVP_PKEY* key) const { EVP_PKEY_free(key); }
};
struct CertificateFree {
    void operator()(X509* certificate) const { X509_free(certificate); }
};
using Key = std::unique_ptr<EVP_PKEY, KeyFree>;
using Certificate = std::unique_ptr<X509, CertificateFree>;

// Reads the oldest queued OpenSSL error, then empties the thread's queue so that a later failure
// does not report a stale cause. With nothing queued the text stays "unknown error".
std::string openSslError(const std::string& what) {
    char text[256] = "unknown error";
    if (unsigned long code = ERR_get_error())
        ERR_error_string_n(code, text, sizeof text);
    ERR_clear_error();
    return "devserver certificates: " + what + ": " + text;
}

Key makeKey() {
    Key key(EVP_PKEY_Q_keygen(nullptr, nullptr, "EC", "P-256"));
    return key;
}

// The context lets values such as "hash" and "keyid:always" be worked out from the subject and
// issuer certificates. `X509_add_ext` stores a copy, so the extension made here is freed whether
// or not adding worked.
bool addExtension(X509* certificate, X509* issuer, int nid, const char* value) {
    X509V3_CTX context;
    X509V3_set_ctx_nodb(&context);
    X509V3_set_ctx(&context, issuer, certificate, nullptr, nullptr, 0);
    X509_EXTENSION* extension = X509V3_EXT_conf_nid(nullptr, &context, nid, value);
    if (!extension)
        return false;
    bool added = X509_add_ext(certificate, extension, -1) == 1;
    X509_EXTENSION_free(extension);
    return added;
}

// At most 63 random bits keep the serial positive and within eight bytes. Authorities from
// different runs share one name, so a random serial helps tell their certificates apart.
bool setRandomSerial(X509* certificate) {
    BIGNUM* serial = BN_new();
    bool ok = serial && BN_rand(serial, 63, BN_RAND_TOP_ANY, BN_RAND_BOTTOM_ANY) == 1 &&
              BN_to_ASN1_INTEGER(serial, X509_get_serialNumber(certificate)) != nullptr;
    BN_free(serial);
    return ok;
}

enum class Role { Authority, Server };

// A certificate for `key`, signed by `issuerKey` (self-signed when `issuer` is null).
Certificate makeCertificate(Role role, EVP_PKEY* key, const char* commonName, X509* issuer,
                            EVP_PKEY* issuerKey) {
    Certificate certificate(X509_new());
    X509* cert = certificate.get();
    // The version field counts from zero, so 2 means X.509 v3, which extensions require.
    if (!cert || X509_set_version(cert, 2) != 1 || !setRandomSerial(cert))
        return nullptr;
    X509_gmtime_adj(X509_getm_notBefore(cert), -3600);
    X509_gmtime_adj(X509_getm_notAfter(cert), 30L * 24 * 3600);
    if (X509_set_pubkey(cert, key) != 1)
        return nullptr;

    X509_NAME* name = X509_get_subject_name(cert);
    X509_NAME_add_entry_by_txt(name, "O", MBSTRING_ASC,
                               reinterpret_cast<const unsigned char*>("district devserver"), -1, -1,
                               0);
    X509_NAME_add_entry_by_txt(name, "CN", MBSTRING_ASC,
                               reinterpret_cast<const unsigned char*>(commonName), -1, -1, 0);
    // A self-signed certificate is its own signer, so its subject must be complete before it is
    // copied as the issuer name.
    X509* signer = issuer ? issuer : cert;
    if (X509_set_issuer_name(cert, X509_get_subject_name(signer)) != 1)
        return nullptr;

    bool ok = true;
    if (role == Role::Authority) {
        ok = addExtension(cert, signer, NID_basic_constraints, "critical,CA:TRUE") &&
             addExtension(cert, signer, NID_key_usage, "critical,keyCertSign,cRLSign");
    } else {
        // Clients match the address they connect to against the alternative names. "IP:::1" is the
        // prefix "IP:" followed by the address "::1".
        ok = addExtension(cert, signer, NID_basic_constraints, "critical,CA:FALSE") &&
             addExtension(cert, signer, NID_key_usage,
                          "critical,digitalSignature,keyEncipherment") &&
             addExtension(cert, signer, NID_ext_key_usage, "serverAuth") &&
             addExtension(cert, signer, NID_subject_alt_name, "IP:127.0.0.1,IP:::1,DNS:localhost");
    }
    // The order matters for the authority: its authority key identifier is copied from its own
    // subject key identifier, which must already be there. "hash" in turn needs the public key set
    // above.
    ok = ok && addExtension(cert, signer, NID_subject_key_identifier, "hash") &&
         addExtension(cert, signer, NID_authority_key_identifier, "keyid:always");
    // Signing comes last because the signature covers every field set before it. `X509_sign`
    // returns the signature's size, so zero or less is failure.
    if (!ok || X509_sign(cert, issuerKey, EVP_sha256()) <= 0)
        return nullptr;
    return certificate;
}

bool writeCertificate(const std::string& path, X509* certificate) {
    FILE* file = std::fopen(path.c_str(), "w");
    if (!file)
        return false;
    bool ok = PEM_write_X509(file, certificate) == 1;
    // `fclose` stands first so the file is closed even after a failed write, and an error in the
    // final flush also counts as failure.
    return std::fclose(file) == 0 && ok;
}

bool writeKey(const std::string& path, EVP_PKEY* key) {
    // The mode is given at creation, so the key is at no time readable by other users, and O_EXCL
    // refuses a path that already exists.
    int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
    if (fd < 0)
        return false;
    FILE* file = ::fdopen(fd, "w");
    // Until `fdopen` succeeds the descriptor belongs to this function; afterwards `fclose` closes
    // it.
    if (!file) {
        ::close(fd);
        return false;
    }
    // No cipher and no passphrase are given, so the key is written unencrypted.
    bool ok = PEM_write_PrivateKey(file, key, nullptr, nullptr, 0, nullptr, nullptr) == 1;
    return std::fclose(file) == 0 && ok;
}

}  // namespace

// `folder_` is declared before the paths in the class, so it is already set when they are built
// from it.
TestCertificates::TestCertificates(std::string folder)
    : folder_(std::move(folder)),
      caFile_(folder_ + "/ca.pem"),
      certFile_(folder_ + "/server.pem"),
      keyFile_(folder_ + "/server.key") {}

TestCertificates::~TestCertificates() {
    std::error_code ignored;
    std::filesystem::remove_all(folder_, ignored);
}

platform::Result<std::shared_ptr<const TestCertificates>> TestCertificates::create() {
    const char* tmp = std::getenv("TMPDIR");
    std::string pattern = std::string(tmp && *tmp ? tmp : "/tmp") + "/devserver-tls-XXXXXX";
    // `mkdtemp` replaces the X's in place, so from here on `pattern` is the real folder name.
    if (!::mkdtemp(pattern.data())) {
        return Failure{"devserver certificates: cannot make a folder like " + pattern};
    }
    // The object owns the folder from this point, so each failure return below also deletes it
    // with whatever was written.
    std::shared_ptr<const TestCertificates> made(new TestCertificates(pattern));

    // The authority's key stays in memory and is freed on return; only its certificate reaches the
    // disk.
    Key authorityKey = makeKey();
    Key serverKey = makeKey();
    if (!authorityKey || !serverKey)
        return Failure{openSslError("key generation")};
    Certificate authority =
        makeCertificate(Role::Authority, authorityKey.get(), "district devserver test CA", nullptr,
                        authorityKey.get());
    if (!authority)
        return Failure{openSslError("authority certificate")};
    Certificate server = makeCertificate(Role::Server, serverKey.get(), "127.0.0.1",
                                         authority.get(), authorityKey.get());
    if (!server)
        return Failure{openSslError("server certificate")};

    if (!writeCertificate(made->caFile_, authority.get()) ||
        !writeCertificate(made->certFile_, server.get()) ||
        !writeKey(made->keyFile_, serverKey.get())) {
        return Failure{"devserver certificates: cannot write into " + made->folder_};
    }
    return made;
}

// The lock is held while the set is made, so simultaneous first callers get the same one. A
// failure is not stored, and the next call tries again.
platform::Result<std::shared_ptr<const TestCertificates>> TestCertificates::shared() {
    static std::mutex mutex;
    static std::shared_ptr<const TestCertificates> certificates;
    std::lock_guard lock(mutex);
    if (!certificates) {
        auto made = create();
        if (!made)
            return made;
        certificates = *made;
    }
    return certificates;
}

}  // namespace devserver
