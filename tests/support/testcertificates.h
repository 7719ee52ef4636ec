#pragma once

#include <QSslCertificate>
#include <QSslKey>

// A certificate authority made for one test run and a server certificate it
// signed for 127.0.0.1 and localhost. A test trusts the authority through
// the process's default TLS configuration, never the system's store.
struct TestCertificates
{
    QSslCertificate authority;
    QSslCertificate server;
    QSslKey serverKey;

    bool isNull() const { return authority.isNull() || server.isNull() || serverKey.isNull(); }

    // Null members when OpenSSL fails.
    static TestCertificates create(const QString &authorityName = QStringLiteral("Vornelle Test CA"));
    // Adds the authority to QSslConfiguration::defaultConfiguration().
    static void trust(const QSslCertificate &authority);
};
