#pragma once

#include <QByteArray>
#include <QString>

// Checks that a downloaded installer comes from us: a detached Ed25519
// signature (64 raw bytes) over the installer's exact bytes, against the
// publisher key built into the program. Without a built-in key nothing
// verifies, so no installer is ever started unchecked.
class PackageVerifier
{
public:
    // The 32 raw bytes of the key set at build time, unless a test installed
    // its own; empty when none was set.
    static QByteArray publicKey();
    // A test's key; an empty one goes back to the built-in key.
    static void setPublicKey(const QByteArray &rawKey);

    static bool verify(const QByteArray &data, const QByteArray &signature);
    static bool verify(const QByteArray &data, const QByteArray &signature, const QByteArray &rawKey);
};
