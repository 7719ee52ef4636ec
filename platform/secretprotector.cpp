/*
 * Turns a text into one storable line and back. The line is the prefix followed by the Base64 form
 * of IV, ciphertext and tag, in that order, and unprotect() cuts it apart by the same fixed sizes.
 * Only protect() may create the key file; unprotect() just reads it, since a new key could not
 * open old text. Both return an empty string on failure, so callers cannot tell a failure from an
 * empty secret.
 */
#include "secretprotector.h"

#include <QDir>
#include <QFile>

#include <openssl/evp.h>
#include <openssl/rand.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <memory>

namespace {

constexpr int kKeySize = 32;
constexpr int kIvSize = 12;
constexpr int kTagSize = 16;
// Marks the layout of the stored text; text that does not begin with it is refused before any
// decoding.
const QByteArray kPrefix = QByteArrayLiteral("v1:");

using CipherContext = std::unique_ptr<EVP_CIPHER_CTX, decltype(&EVP_CIPHER_CTX_free)>;

} // namespace

SecretProtector::SecretProtector(const QString &keyFolder)
    : m_keyPath(QDir(keyFolder).filePath(QStringLiteral(".secret.key")))
{
}

QByteArray SecretProtector::loadKey() const
{
    QFile file(m_keyPath);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    // One byte more than a key is asked for, so that a longer file shows up as 33 bytes and is
    // refused instead of being cut to 32.
    const QByteArray key = file.read(kKeySize + 1);
    return key.size() == kKeySize ? key : QByteArray();
}

QByteArray SecretProtector::loadOrCreateKey() const
{
    QByteArray key = loadKey();
    if (!key.isEmpty())
        return key;

    QDir().mkpath(QFileInfo(m_keyPath).absolutePath());
    unsigned char fresh[kKeySize];
    if (RAND_bytes(fresh, kKeySize) != 1)
        return {};
    // O_EXCL: when two processes race, the loser reads the winner's key.
    const QByteArray path = QFile::encodeName(m_keyPath);
    const int fd = ::open(path.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
    // Also reached when a file of the wrong size is in the way: it is not overwritten, loadKey()
    // refuses it again and protect() returns an empty string.
    if (fd < 0)
        return loadKey();
    const bool written = ::write(fd, fresh, kKeySize) == kKeySize;
    ::close(fd);
    // A partly written file must not stay: O_EXCL would fail on it at each later attempt, and no
    // key could be created.
    if (!written) {
        QFile::remove(m_keyPath);
        return {};
    }
    return QByteArray(reinterpret_cast<const char *>(fresh), kKeySize);
}

QString SecretProtector::protect(const QString &clearText) const
{
    if (clearText.isEmpty())
        return {};
    const QByteArray key = loadOrCreateKey();
    if (key.isEmpty())
        return {};

    const QByteArray plain = clearText.toUtf8();
    // GCM must not use an IV twice under one key, so each call draws a new one; equal texts
    // therefore give different stored texts.
    QByteArray iv(kIvSize, '\0');
    if (RAND_bytes(reinterpret_cast<unsigned char *>(iv.data()), kIvSize) != 1)
        return {};

    CipherContext ctx(EVP_CIPHER_CTX_new(), EVP_CIPHER_CTX_free);
    // Room for the ciphertext, which in GCM is as long as the text, and the tag behind it. A text
    // of 5 bytes gives 5 + 16 = 21 here, 33 with the IV, and 44 Base64 characters after the
    // prefix.
    QByteArray cipher(plain.size() + kTagSize, '\0');
    int length = 0;
    int finalLength = 0;
    auto *out = reinterpret_cast<unsigned char *>(cipher.data());
    if (!ctx
        || EVP_EncryptInit_ex(ctx.get(), EVP_aes_256_gcm(), nullptr,
                              reinterpret_cast<const unsigned char *>(key.constData()),
                              reinterpret_cast<const unsigned char *>(iv.constData()))
            != 1
        || EVP_EncryptUpdate(ctx.get(), out, &length, reinterpret_cast<const unsigned char *>(plain.constData()),
                             plain.size())
            != 1
        || EVP_EncryptFinal_ex(ctx.get(), out + length, &finalLength) != 1
        || EVP_CIPHER_CTX_ctrl(ctx.get(), EVP_CTRL_GCM_GET_TAG, kTagSize, out + length + finalLength) != 1) {
        return {};
    }
    cipher.resize(length + finalLength + kTagSize);
    return QString::fromLatin1(kPrefix + (iv + cipher).toBase64());
}

QString SecretProtector::unprotect(const QString &storedText) const
{
    const QByteArray stored = storedText.toLatin1();
    if (!stored.startsWith(kPrefix))
        return {};
    const QByteArray raw = QByteArray::fromBase64(stored.mid(kPrefix.size()), QByteArray::AbortOnBase64DecodingErrors);
    // Shorter data cannot hold both an IV and a tag, and the length computed for the ciphertext
    // below would be negative.
    if (raw.size() < kIvSize + kTagSize)
        return {};
    const QByteArray key = loadKey();
    if (key.isEmpty())
        return {};

    const QByteArray iv = raw.left(kIvSize);
    // What lies between IV and tag: of 33 bytes, 33 - 12 - 16 = 5.
    const QByteArray cipher = raw.mid(kIvSize, raw.size() - kIvSize - kTagSize);
    QByteArray tag = raw.right(kTagSize);
    QByteArray plain(cipher.size() + 1, '\0');
    int length = 0;
    int finalLength = 0;
    auto *out = reinterpret_cast<unsigned char *>(plain.data());

    CipherContext ctx(EVP_CIPHER_CTX_new(), EVP_CIPHER_CTX_free);
    if (!ctx
        || EVP_DecryptInit_ex(ctx.get(), EVP_aes_256_gcm(), nullptr,
                              reinterpret_cast<const unsigned char *>(key.constData()),
                              reinterpret_cast<const unsigned char *>(iv.constData()))
            != 1
        || EVP_DecryptUpdate(ctx.get(), out, &length, reinterpret_cast<const unsigned char *>(cipher.constData()),
                             cipher.size())
            != 1
        || EVP_CIPHER_CTX_ctrl(ctx.get(), EVP_CTRL_GCM_SET_TAG, kTagSize, tag.data()) != 1
        || EVP_DecryptFinal_ex(ctx.get(), out + length, &finalLength) != 1) {
        return {};
    }
    // Reached only after EVP_DecryptFinal_ex has matched the tag; until then the decrypted bytes
    // are unverified and must not be returned. The resize also drops the spare byte.
    plain.resize(length + finalLength);
    return QString::fromUtf8(plain);
}
