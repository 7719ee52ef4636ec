#pragma once

#include "sessionstate.h"

#include <QObject>
#include <QPointer>
#include <QString>
#include <QTranslator>

class ConformPointsDlg;
class QWidget;

// The application controller: one process-wide object that owns the long-lived
// services and windows, holds the sign-in state and switches the interface
// language. Every part of the program reaches it through instance().
class Vornelle : public QObject
{
    Q_OBJECT

public:
    static Vornelle *instance();

    // Start-up wiring; called once by main after the settings are open.
    void init();
    void showLoginWindow();
    // Deletes the windows and stops the workers; runs before the application
    // object goes away, whichever way the event loop ended.
    void shutdown();

    // Read from worker threads too; guarded copies.
    static QString accessToken() { return SessionState::accessToken(); }
    static int language() { return SessionState::language(); }
    static QString languageCode() { return SessionState::languageCode(); }

    bool isSignedIn() const { return m_signedIn; }

    void onLoginSucceeded(int code, const QString &msg, const QString &token);
    void logout(bool kicked);
    void switchLanguage(int language);
    void notifyFontChange(int size);

    static bool isNewerVersion(const QString &offeredVersion);

    // A toast over parent's window; an empty text shows the server-abnormal text.
    static void showMessage(QWidget *parent, const QString &text);
    // Asks the points-used-up question over parent; 1 when the user chose Recharge.
    static int showConformPointsDlg(QWidget *parent, const QString &message);

signals:
    void languageDataChanged();
    void sig_fontChange(int size);

public slots:
    void onWsStatus(int status, const QString &msg);

private:
    Vornelle();
    ~Vornelle() override;

    void loadCatalogues();
    void applyLanguage(int language);
    static void installFirst(QTranslator *translator);

    QTranslator m_englishTranslator;
    QTranslator m_chineseTranslator;
    QTranslator m_qtChineseTranslator;
    QPointer<ConformPointsDlg> m_conformPointsDlg;
    bool m_signedIn = false;
    bool m_initialised = false;
    bool m_shutDown = false;
};
