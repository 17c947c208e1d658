// HTTPS with the generated test authority, checked with two independent clients.
#include <gtest/gtest.h>
#include <httplib.h>

#include <array>
#include <cstdio>

#include "tests/support/DevServerFixture.h"
#include "tests/support/TemporaryFolder.h"

namespace {

using devserver::Request;
using devserver::Response;

struct CommandOutput {
    int status = -1;
    std::string output;
};

// Runs a shell command and collects its standard output; callers add 2>&1 to get error text as
// well. status is the wait status from pclose, not the plain exit code: 0 means the command exited
// with 0, while exit code 1 shows as 256 on Linux. It stays -1 if the pipe could not be opened.
CommandOutput run(const std::string& command) {
    CommandOutput result;
    FILE* pipe = ::popen(command.c_str(), "r");
    if (!pipe)
        return result;
    std::array<char, 4096> buffer{};
    size_t n = 0;
    while ((n = std::fread(buffer.data(), 1, buffer.size(), pipe)) > 0) {
        result.output.append(buffer.data(), n);
    }
    // Closed only after reading to the end, so the command is not cut off while writing; pclose
    // also waits for it to finish.
    result.status = ::pclose(pipe);
    return result;
}

class HttpsTest : public testing_support::HttpsDevServerFixture {
  protected:
    void SetUp() override {
        HttpsDevServerFixture::SetUp();
        // Added after the base set-up, on the server it provides. The body goes into the JSON text
        // unescaped, so tests send bodies without quotes or backslashes.
        server().route("POST", "/secure", [](const Request& request, Response& response) {
            response.setJson(R"({"echo":")" + request.body + R"("})");
        });
    }

    // Makes a client that trusts only the authority in caPath and checks the server's certificate,
    // including that it names the given host.
    std::unique_ptr<httplib::SSLClient> client(const std::string& host, const std::string& caPath) {
        auto c = std::make_unique<httplib::SSLClient>(host, port());
        c->set_ca_cert_path(caPath.c_str());
        c->enable_server_certificate_verification(true);
        c->set_read_timeout(10, 0);
        return c;
    }
};

TEST_F(HttpsTest, ServesHttpsThatVerifiesAgainstTheTestAuthority) {
    EXPECT_EQ(baseUrl(), "https://127.0.0.1:" + std::to_string(port()));
    ASSERT_FALSE(caFile().empty());
    for (const char* host : {"127.0.0.1", "localhost"}) {
        SCOPED_TRACE(host);
        auto c = client(host, caFile());
        auto answer = c->Post("/secure", "abc", "text/plain");
        ASSERT_TRUE(answer) << httplib::to_string(answer.error());
        EXPECT_EQ(answer->status, 200);
        EXPECT_EQ(answer->body, R"({"echo":"abc"})");
    }
    // One request for each of the two host names.
    EXPECT_EQ(requestLog().size(), 2u);
    EXPECT_EQ(requestLog().last()->body, "abc");
}

TEST_F(HttpsTest, CommandLineCurlTrustsTheAuthorityFile) {
    auto trusted = run("curl -sS --max-time 10 --cacert '" + caFile() + "' -d x=1 " +
                       url("/secure") + " 2>&1");
    EXPECT_EQ(trusted.status, 0) << trusted.output;
    EXPECT_EQ(trusted.output, R"({"echo":"x=1"})");

    // Without --cacert curl falls back to its default authorities, which do not include the
    // generated one, so the handshake fails.
    auto untrusted = run("curl -sS --max-time 10 " + url("/secure") + " -o /dev/null 2>&1");
    EXPECT_NE(untrusted.status, 0);
}

TEST_F(HttpsTest, AnotherAuthorityIsNotTrusted) {
    auto other = devserver::TestCertificates::create();
    ASSERT_TRUE(other) << other.error();
    // The other authority's files go away with its object, so it has to stay in scope while the
    // client uses them. The exact error is checked below because a refused connection would also
    // give no answer.
    auto c = client("127.0.0.1", (*other)->caFile());
    auto answer = c->Post("/secure", "abc", "text/plain");
    ASSERT_FALSE(answer);
    EXPECT_EQ(answer.error(), httplib::Error::SSLServerVerification);
}

TEST_F(HttpsTest, SwitchesActOverTls) {
    // With times = 1 the switch answers only the first request with 500; the second reaches the
    // route and gets 200.
    switches().set("/secure", {.status = 500, .times = 1});
    switches().set("/gone", {.closeEarly = true});
    auto c = client("127.0.0.1", caFile());
    EXPECT_EQ(c->Post("/secure", "a", "text/plain")->status, 500);
    EXPECT_EQ(c->Post("/secure", "a", "text/plain")->status, 200);
    EXPECT_FALSE(c->Get("/gone"));
}

TEST(TestCertificates, FilesArePemAndTheKeyIsPrivateAndAllGoWithTheObject) {
    // Copied out of the inner block, so that the folder can be looked for after the certificates
    // object is destroyed.
    std::string folder;
    {
        auto made = devserver::TestCertificates::create();
        ASSERT_TRUE(made) << made.error();
        const auto& certificates = **made;
        folder = certificates.folder();
        for (const auto& file : {certificates.caFile(), certificates.certFile()}) {
            auto text = run("openssl x509 -noout -text -in '" + file + "' 2>&1");
            EXPECT_EQ(text.status, 0) << text.output;
        }
        auto server = run("openssl x509 -noout -ext subjectAltName -in '" +
                          certificates.certFile() + "' 2>&1");
        EXPECT_NE(server.output.find("IP Address:127.0.0.1"), std::string::npos) << server.output;
        EXPECT_NE(server.output.find("DNS:localhost"), std::string::npos) << server.output;
        auto verified = run("openssl verify -CAfile '" + certificates.caFile() + "' '" +
                            certificates.certFile() + "' 2>&1");
        EXPECT_EQ(verified.status, 0) << verified.output;
        // The mask keeps the nine permission bits, which must be exactly 0600: read and write for
        // the owner, nothing for group or others.
        auto mode = std::filesystem::status(certificates.keyFile()).permissions();
        EXPECT_EQ(mode & std::filesystem::perms::all,
                  std::filesystem::perms::owner_read | std::filesystem::perms::owner_write);
    }
    EXPECT_FALSE(std::filesystem::exists(folder));
}

}  // namespace
