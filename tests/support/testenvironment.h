#pragma once

#include <QString>
#include <QStringList>

// Points HOME and the XDG folders at a fresh temporary folder before the
// application object exists, so that no test reads or writes a real user's
// settings, keys, caches or runtime files. The folder goes away at exit
// unless VORNELLE_KEEP_TEST_HOME is set.
class TestEnvironment
{
public:
    static void setUp();
    static QString root();
    static QString configFolder(); // $XDG_CONFIG_HOME/Vornelle
    // Every file below root, hidden ones too, as paths relative to it.
    static QStringList filesBelow(const QString &root);
};
