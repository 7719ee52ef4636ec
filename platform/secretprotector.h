#pragma once

#include <QByteArray>
#include <QString>

// Protects short secrets (the remembered password) for storage in a settings
// file: AES-256-GCM under a random per-user key kept in a file only the user
// can read. The stored text never contains the clear text, and anything that
// does not decrypt and authenticate reads back as "".
class SecretProtector
{
public:
    // keyFolder holds the key file; it is created on first use.
    explicit SecretProtector(const QString &keyFolder);

    QString protect(const QString &clearText) const;
    QString unprotect(const QString &storedText) const;

    QString keyPath() const { return m_keyPath; }

private:
    QByteArray loadOrCreateKey() const;
    QByteArray loadKey() const;

    QString m_keyPath;
};
