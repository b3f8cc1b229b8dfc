/*
 * Makes a small chain of trust in memory: a self-signed authority first, then two server
 * certificates signed with its key, which differ in the host they name. Only the authority's
 * certificate is written to disk, for clients to verify against; the keys stay in memory. Any
 * failed check throws, so get() either returns a complete set or throws, and a later call tries
 * again.
 */
#include "support/TestCertificates.h"

#include "support/TempFolder.h"

#include <openssl/pem.h>
#include <openssl/x509v3.h>

#include <cstdio>
#include <stdexcept>

namespace support {

namespace {

void check(bool ok, const char* what) {
    if (!ok) throw std::runtime_error(std::string("test certificate: ") + what);
}

void addExtension(X509* certificate, X509* issuer, int nid, const char* value) {
    X509V3_CTX context;
    X509V3_set_ctx_nodb(&context);
    // The context lets values such as "hash" and "keyid" be computed from the certificate and its
    // issuer.
    X509V3_set_ctx(&context, issuer, certificate, nullptr, nullptr, 0);
    X509_EXTENSION* extension = X509V3_EXT_nconf_nid(nullptr, &context, nid, value);
    check(extension != nullptr, "extension");
    check(X509_add_ext(certificate, extension, -1) == 1, "add extension");
    // X509_add_ext stores a copy, so this one is still ours to free.
    X509_EXTENSION_free(extension);
}

// Signed by the issuer, or by itself when there is none.
ServerIdentity make(const char* commonName, const char* altNames, const ServerIdentity* issuer, long serial) {
    ServerIdentity made;
    made.key = EVP_PKEY_Q_keygen(nullptr, nullptr, "EC", "P-256");
    check(made.key != nullptr, "key");
    X509* certificate = X509_new();
    check(certificate != nullptr, "certificate");
    // The field counts from zero: 2 means X.509 version 3, which extensions need.
    X509_set_version(certificate, 2);
    ASN1_INTEGER_set(X509_get_serialNumber(certificate), serial);
    // Valid from an hour ago until seven days from now, so a small clock difference does not
    // matter.
    X509_gmtime_adj(X509_getm_notBefore(certificate), -3600);
    X509_gmtime_adj(X509_getm_notAfter(certificate), 7 * 24 * 3600);
    X509_set_pubkey(certificate, made.key);
    X509_NAME* name = X509_get_subject_name(certificate);
    X509_NAME_add_entry_by_txt(name, "O", MBSTRING_ASC, reinterpret_cast<const unsigned char*>("Storybook tests"), -1,
                               -1, 0);
    X509_NAME_add_entry_by_txt(name, "CN", MBSTRING_ASC, reinterpret_cast<const unsigned char*>(commonName), -1, -1, 0);
    // With no issuer the certificate is its own signer, so issuer and subject names are the same.
    X509* signer = issuer ? issuer->certificate : certificate;
    X509_set_issuer_name(certificate, X509_get_subject_name(signer));
    // The key must already be set, since "hash" is taken from it. The authority needs this
    // identifier too: the server certificates' authority key identifier is copied from it.
    addExtension(certificate, signer, NID_subject_key_identifier, "hash");
    if (issuer) {
        addExtension(certificate, signer, NID_authority_key_identifier, "keyid:always");
        addExtension(certificate, signer, NID_basic_constraints, "critical,CA:FALSE");
        addExtension(certificate, signer, NID_key_usage, "critical,digitalSignature,keyEncipherment");
        addExtension(certificate, signer, NID_ext_key_usage, "serverAuth");
        // The names a client compares with the host it connects to; an address needs an "IP:"
        // entry, as a "DNS:" one does not match it.
        addExtension(certificate, signer, NID_subject_alt_name, altNames);
    } else {
        addExtension(certificate, signer, NID_basic_constraints, "critical,CA:TRUE");
        addExtension(certificate, signer, NID_key_usage, "critical,keyCertSign,cRLSign");
    }
    // Signing comes last because the signature covers everything set above. X509_sign returns the
    // signature's size, or 0 on failure.
    check(X509_sign(certificate, issuer ? issuer->key : made.key, EVP_sha256()) > 0, "sign");
    made.certificate = certificate;
    return made;
}

}  // namespace

const TestCertificates& TestCertificates::get() {
    // Kept for the life of the process: servers on other threads use the keys until they stop.
    static TestCertificates* certificates = new TestCertificates;
    return *certificates;
}

TestCertificates::TestCertificates() {
    // The authority must exist before the others can be signed; each certificate from one issuer
    // needs its own serial number.
    _authority = make("Storybook test authority", nullptr, nullptr, 1);
    _loopback = make("127.0.0.1", "IP:127.0.0.1,DNS:localhost", &_authority, 2);
    _wrongHost = make("wrong.host.test", "DNS:wrong.host.test", &_authority, 3);

    // Removed when the process ends.
    static TempFolder folder;
    _caFile = folder.file("test-authority.pem");
    FILE* file = std::fopen(_caFile.c_str(), "w");
    check(file != nullptr, "write the authority file");
    bool written = PEM_write_X509(file, _authority.certificate) == 1;
    // fclose is called first, so the file is closed even after a failed write, and an error in
    // flushing the buffer is caught as well.
    check(std::fclose(file) == 0 && written, "write the authority file");
}

}  // namespace support
