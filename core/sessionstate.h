#pragma once

#include <QString>

// The sign-in values that worker threads read while the GUI thread changes
// them: the access token and the interface language flag, behind one mutex.
// Kept apart from the controller so that services can read them without
// linking any window.
class SessionState
{
public:
    static QString accessToken();
    static void setAccessToken(const QString &token);
    static int language();
    static void setLanguage(int language);
    // The "language" header value: "zh_cn" for Chinese, else "en_us".
    static QString languageCode();
};
