/*
 * Verifies an Ed25519 signature through OpenSSL's EVP interface. The two-argument verify() takes
 * its key from publicKey(), where a key from setPublicKey() goes before the built-in one; the
 * three-argument form uses only the key it is given. g_mutex guards the replaced key and is
 * released before the check starts.
 */
#include "packageverifier.h"

#include <QMutex>

#include <openssl/evp.h>

#include <memory>

namespace {

constexpr int kKeyBytes = 32;
constexpr int kSignatureBytes = 64;

QMutex g_mutex;
QByteArray g_testKey;

QByteArray builtInKey()
{
#ifdef VORNELLE_UPDATE_PUBLIC_KEY
    return QByteArray::fromHex(QByteArrayLiteral(VORNELLE_UPDATE_PUBLIC_KEY));
#else
    return QByteArray();
#endif
}

} // namespace

QByteArray PackageVerifier::publicKey()
{
    QMutexLocker lock(&g_mutex);
    return g_testKey.isEmpty() ? builtInKey() : g_testKey;
}

void PackageVerifier::setPublicKey(const QByteArray &rawKey)
{
    QMutexLocker lock(&g_mutex);
    g_testKey = rawKey;
}

bool PackageVerifier::verify(const QByteArray &data, const QByteArray &signature)
{
    return verify(data, signature, publicKey());
}

bool PackageVerifier::verify(const QByteArray &data, const QByteArray &signature, const QByteArray &rawKey)
{
    // This also turns away the empty key of a build that defines none.
    if (rawKey.size() != kKeyBytes || signature.size() != kSignatureBytes)
        return false;
    std::unique_ptr<EVP_PKEY, decltype(&EVP_PKEY_free)> key(
        EVP_PKEY_new_raw_public_key(EVP_PKEY_ED25519, nullptr,
                                    reinterpret_cast<const unsigned char *>(rawKey.constData()), size_t(rawKey.size())),
        &EVP_PKEY_free);
    if (!key)
        return false;
    std::unique_ptr<EVP_MD_CTX, decltype(&EVP_MD_CTX_free)> context(EVP_MD_CTX_new(), &EVP_MD_CTX_free);
    // Ed25519 does its own hashing, so the digest must be null and the data goes in as one piece.
    if (!context || EVP_DigestVerifyInit(context.get(), nullptr, nullptr, nullptr, key.get()) != 1)
        return false;
    // A mismatch gives 0 and other errors can give a negative value, so only exactly 1 counts as
    // verified.
    return EVP_DigestVerify(context.get(), reinterpret_cast<const unsigned char *>(signature.constData()),
                            size_t(signature.size()), reinterpret_cast<const unsigned char *>(data.constData()),
                            size_t(data.size()))
        == 1;
}
