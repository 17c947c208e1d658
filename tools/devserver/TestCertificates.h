#pragma once
// A throw-away certificate authority and a server certificate it signed, for serving HTTPS on
// loopback in tests and local runs. The server certificate names 127.0.0.1, ::1 and localhost.
// All three files are PEM in a fresh private temporary folder that is removed with the object.
//
//     auto certificates = devserver::TestCertificates::shared();   // once per process
//     if (!certificates) FAIL() << certificates.error();
//     client.setCaFile((*certificates)->caFile());

#include <memory>
#include <string>

#include "platform/foundation/Result.h"

namespace devserver {

class TestCertificates final {
  public:
    // Makes a new authority and server certificate (EC P-256, valid for 30 days from an hour
    // ago) under $TMPDIR or /tmp.
    static platform::Result<std::shared_ptr<const TestCertificates>> create();
    // One set made on first use and kept for the process's lifetime.
    static platform::Result<std::shared_ptr<const TestCertificates>> shared();

    TestCertificates(const TestCertificates&) = delete;
    TestCertificates& operator=(const TestCertificates&) = delete;
    ~TestCertificates();

    const std::string& folder() const { return folder_; }
    const std::string& caFile() const { return caFile_; }      // the authority's certificate
    const std::string& certFile() const { return certFile_; }  // the server's certificate
    const std::string& keyFile() const { return keyFile_; }    // the server's key (mode 0600)

  private:
    explicit TestCertificates(std::string folder);

    std::string folder_;
    std::string caFile_;
    std::string certFile_;
    std::string keyFile_;
};

}  // namespace devserver
