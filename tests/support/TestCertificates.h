// TLS certificates made for the network tests: a certificate authority, a server certificate it
// signed for 127.0.0.1 and localhost, and one it signed for another host name. Made once a process.
#pragma once

#include <openssl/evp.h>
#include <openssl/x509.h>

#include <string>

namespace support {

struct ServerIdentity {
    X509* certificate = nullptr;
    EVP_PKEY* key = nullptr;
};

class TestCertificates {
public:
    static const TestCertificates& get();

    // The authority as a PEM file, for NetworkSettings::caFile.
    const std::string& caFile() const { return _caFile; }
    const ServerIdentity& loopback() const { return _loopback; }
    // Signed by the same authority, but for "wrong.host.test".
    const ServerIdentity& wrongHost() const { return _wrongHost; }

private:
    TestCertificates();
    std::string _caFile;
    ServerIdentity _authority, _loopback, _wrongHost;
};

}  // namespace support
