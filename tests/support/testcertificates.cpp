/*
 * Builds a small certificate chain in memory with OpenSSL and hands it to Qt as PEM text. create()
 * makes two P-256 keys, a self-signed authority and a server certificate signed with the
 * authority's key, then converts what a TLS server and its clients need. OpenSSL objects stay in
 * owning pointers, and a failed key or certificate returns early with null members. trust() is a
 * separate step, to be taken before the connections that should accept the server certificate.
 */
#include "testcertificates.h"

#include <QSslConfiguration>

#include <openssl/bio.h>
#include <openssl/evp.h>
#include <openssl/pem.h>
#include <openssl/x509.h>
#include <openssl/x509v3.h>

#include <memory>

namespace {

using Key = std::unique_ptr<EVP_PKEY, decltype(&EVP_PKEY_free)>;
using Certificate = std::unique_ptr<X509, decltype(&X509_free)>;

Key newKey()
{
    return Key(EVP_EC_gen("P-256"), EVP_PKEY_free);
}

// Returns false when OpenSSL cannot parse value. X509_add_ext() stores a copy, so the extension
// made here is freed whether or not it was added.
bool addExtension(X509 *certificate, X509 *issuer, int nid, const char *value)
{
    X509V3_CTX context;
    X509V3_set_ctx_nodb(&context);
    X509V3_set_ctx(&context, issuer, certificate, nullptr, nullptr, 0);
    X509_EXTENSION *extension = X509V3_EXT_conf_nid(nullptr, &context, nid, value);
    if (!extension)
        return false;
    const bool added = X509_add_ext(certificate, extension, -1) == 1;
    X509_EXTENSION_free(extension);
    return added;
}

// A null issuer gives a self-signed authority; otherwise the issuer's name and key sign a server
// certificate. The result is null when an extension or the signature fails.
Certificate newCertificate(EVP_PKEY *key, const QString &commonName, X509 *issuer, EVP_PKEY *issuerKey, long serial)
{
    Certificate certificate(X509_new(), X509_free);
    X509 *c = certificate.get();
    // X.509 counts versions from zero, so 2 means version 3, the one that allows extensions.
    X509_set_version(c, 2);
    ASN1_INTEGER_set(X509_get_serialNumber(c), serial);
    X509_gmtime_adj(X509_getm_notBefore(c), -3600);
    X509_gmtime_adj(X509_getm_notAfter(c), 7L * 24 * 3600);
    X509_set_pubkey(c, key);
    X509_NAME *name = X509_get_subject_name(c);
    const QByteArray cn = commonName.toUtf8();
    X509_NAME_add_entry_by_txt(name, "CN", MBSTRING_UTF8, reinterpret_cast<const unsigned char *>(cn.constData()), -1,
                               -1, 0);
    // The subject name has to be set by now, because a self-signed certificate copies it as its
    // issuer.
    X509 *signer = issuer ? issuer : c;
    X509_set_issuer_name(c, X509_get_subject_name(signer));
    const bool authority = issuer == nullptr;
    const bool extended = authority ? addExtension(c, signer, NID_basic_constraints, "critical,CA:TRUE")
            && addExtension(c, signer, NID_key_usage, "critical,keyCertSign,cRLSign")
                                    : addExtension(c, signer, NID_basic_constraints, "critical,CA:FALSE")
            && addExtension(c, signer, NID_subject_alt_name, "IP:127.0.0.1,DNS:localhost")
            && addExtension(c, signer, NID_ext_key_usage, "serverAuth");
    // The signature covers the fields and extensions set above, so it comes last.
    if (!extended || X509_sign(c, issuerKey ? issuerKey : key, EVP_sha256()) <= 0)
        return Certificate(nullptr, X509_free);
    return certificate;
}

template <typename Write>
QByteArray pem(Write write)
{
    std::unique_ptr<BIO, decltype(&BIO_free)> bio(BIO_new(BIO_s_mem()), BIO_free);
    if (!bio || write(bio.get()) != 1)
        return {};
    char *data = nullptr;
    // data points into the buffer the BIO owns; the QByteArray copies it before the BIO is freed.
    const long size = BIO_get_mem_data(bio.get(), &data);
    return QByteArray(data, int(size));
}

} // namespace

TestCertificates TestCertificates::create(const QString &authorityName)
{
    TestCertificates result;
    const Key authorityKey = newKey();
    const Key serverKey = newKey();
    if (!authorityKey || !serverKey)
        return result;
    const Certificate authority = newCertificate(authorityKey.get(), authorityName, nullptr, nullptr, 1);
    if (!authority)
        return result;
    const Certificate server
        = newCertificate(serverKey.get(), QStringLiteral("127.0.0.1"), authority.get(), authorityKey.get(), 2);
    if (!server)
        return result;
    result.authority = QSslCertificate(pem([&](BIO *bio) { return PEM_write_bio_X509(bio, authority.get()); }));
    result.server = QSslCertificate(pem([&](BIO *bio) { return PEM_write_bio_X509(bio, server.get()); }));
    result.serverKey
        = QSslKey(pem([&](BIO *bio) {
                      return PEM_write_bio_PrivateKey(bio, serverKey.get(), nullptr, nullptr, 0, nullptr, nullptr);
                  }),
                  QSsl::Ec);
    return result;
}

void TestCertificates::trust(const QSslCertificate &authority)
{
    // This is a copy, so the change takes effect only once it is set back as the default.
    QSslConfiguration configuration = QSslConfiguration::defaultConfiguration();
    configuration.addCaCertificate(authority);
    QSslConfiguration::setDefaultConfiguration(configuration);
}
