#include "capturescreen.h"
#include "ctoolwgt.h"
#include "fakedesktopgrabber.h"
#include "navig_type.h"
#include "requiredchild.h"
#include "settinginterfacebussiness.h"
#include "standinserver.h"
#include "systemconfig.h"
#include "testmain.h"
#include "vornelle.h"
#include "windowregistry.h"
#include "wloginui.h"
#include "wsettingmainui.h"
#include "wsettingselectwidget.h"
#include "wspeechgenerationui.h"
#include "wtranslationmain.h"

#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QLabel>
#include <QListWidget>
#include <QSettings>
#include <QSignalSpy>
#include <QTextDocumentFragment>
#include <QTimer>
#include <QtTest>

#include <functional>

namespace {

// What the stand-in names in English: languages, voices' languages and
// genders, servers, point costs.
const QStringList kEnglishServiceTexts
    = { QStringLiteral("Chinese"), QStringLiteral("English"),     QStringLiteral("Japanese"), QStringLiteral("Korean"),
        QStringLiteral("French"),  QStringLiteral("German"),      QStringLiteral("Female"),   QStringLiteral("Male"),
        QStringLiteral("Local"),   QStringLiteral("Local backup") };

// Compares whole names or a name in closing brackets, so "Local" and "Anna(Female)" are caught
// while "Localised" is not. Point costs vary in number, so their fixed part is looked for, as in
// "5 points/min".
bool looksEnglishFromTheService(const QString &text)
{
    for (const QString &name : kEnglishServiceTexts) {
        if (text == name || text.endsWith(QLatin1Char('(') + name + QLatin1Char(')')))
            return true;
    }
    return text.contains(QLatin1String(" points/"));
}

bool hasChinese(const QString &text)
{
    // The range holds the common Chinese ideographs. Kana (from 0x3040) and full-width punctuation
    // (from 0xff01) lie outside it, and a single ideograph is enough.
    for (const QChar c : text) {
        if (c.unicode() >= 0x3400 && c.unicode() <= 0x9fff)
            return true;
    }
    return false;
}

// Every text a user can see in root: labels, buttons, list rows and the
// items of every combo box (open or not).
QStringList visibleTexts(QWidget *root)
{
    QStringList texts;
    for (QLabel *label : root->findChildren<QLabel *>()) {
        // isVisibleTo() asks whether the label would show if root did, so a window that is closed
        // at the moment is still searched.
        if (label->isVisibleTo(root))
            texts << QTextDocumentFragment::fromHtml(label->text()).toPlainText();
    }
    for (QAbstractButton *button : root->findChildren<QAbstractButton *>()) {
        // The language switch names the other language, on purpose.
        if (button->isVisibleTo(root) && button->objectName() != QLatin1String("btLanguageText"))
            texts << button->text();
    }
    for (QComboBox *box : root->findChildren<QComboBox *>()) {
        for (int i = 0; i < box->count(); ++i)
            texts << box->itemText(i);
    }
    for (QListWidget *list : root->findChildren<QListWidget *>()) {
        for (int i = 0; i < list->count(); ++i)
            texts << list->item(i)->text();
    }
    // Without the empty ones, an empty result means that nothing readable was found, which the
    // callers treat as a failure or as not ready yet.
    texts.removeAll(QString());
    return texts;
}

} // namespace

// A language switch while signed in: afterwards no window shows a text of the
// language before, including what the service named in it (language lists,
// voices, servers, point costs), and a window keeps what was chosen in it.
class TestLanguageSwitch : public QObject
{
    Q_OBJECT

private:
    Vornelle *c = Vornelle::instance();
    StandinServer m_server;
    FakeDesktopGrabber m_desktop;

    struct Area
    {
        QString name;
        std::function<QStringList()> texts;
    };

    // The texts of the fee details dialog as the account centre opens it.
    QStringList feeDetails() const
    {
        QStringList texts;
        auto *menu = c->windows().find<WSettingMainUi>()->findChild<WSettingSelectWidget *>();
        // Queued before the click because the click blocks in the dialog's own event loop. There
        // the timer fires, reads the texts and closes the dialog, which lets the click return with
        // texts filled.
        QTimer::singleShot(0, [&texts] {
            QWidget *dialog = QApplication::activeModalWidget();
            if (!dialog)
                return;
            texts = visibleTexts(dialog);
            static_cast<QDialog *>(dialog)->reject();
        });
        menu->on_pb_money_clicked();
        return texts;
    }

    QList<Area> areas() const
    {
        return {
            { QStringLiteral("interpretation window and AI Talk"),
              [this] { return visibleTexts(c->translationMain()); } },
            { QStringLiteral("speech generation window"), [this] { return visibleTexts(c->speechGenerationUi()); } },
            { QStringLiteral("capture toolbar"),
              [this] { return visibleTexts(c->windows().find<CaptureScreen>()->toolbar()); } },
            { QStringLiteral("login window"), [this] { return visibleTexts(c->loginUi()); } },
            { QStringLiteral("fee details"), [this] { return feeDetails(); } },
        };
    }

    static QComboBox *box(QWidget *root, const char *name) { return requiredChild<QComboBox>(root, name); }

private slots:
    void initTestCase()
    {
        // The catalogues lie beside the program.
        QVERIFY(QDir::setCurrent(qEnvironmentVariable("VORNELLE_BIN_DIR")));
        QVERIFY(m_server.start());
        m_server.acceptToken(QStringLiteral("token-language"));
        const QString ini = TestEnvironment::configFolder() + QStringLiteral("/system.ini");
        // The server list comes from the configured host.
        QSettings(ini, QSettings::IniFormat).setValue(QStringLiteral("Setting/host"), m_server.baseUrl());
        // The temporary QSettings above wrote the host to the file when it was destroyed, so it is
        // there for init() to read.
        QVERIFY(SystemConfig::instance()->init(ini));
        SystemConfig::instance()->setLanguage(0);
        SystemConfig::instance()->setCustomHost(m_server.hostAndPort());
        c->init();
        c->showLoginWindow();
        QTRY_VERIFY(box(c->loginUi(), "comboBox_domain")->count() > 0);
        c->onLoginSucceeded(200, QString(), QStringLiteral("token-language"));

        // Every window filled once in English.
        c->openFeature(Navig_TranslationTalk);
        // Each of these waits matters: a list still empty at the first switch would have no old
        // text to show, and the test would pass without having checked it.
        QTRY_VERIFY(box(c->translationMain(), "cbDest")->count() > 0);
        QTRY_VERIFY(box(c->translationMain(), "comboBox_sex")->count() > 0);
        c->openFeature(Navig_SpeechGeneration);
        QTRY_VERIFY(box(c->speechGenerationUi(), "comboBox_sex")->count() > 0);
        c->openFeature(Navig_ScreenShot);
        CToolWgt *toolbar = c->windows().find<CaptureScreen>()->toolbar();
        QTRY_VERIFY(!toolbar->targetLanguage().isEmpty());
        // The point costs asked for at sign-in.
        QTRY_VERIFY(!feeDetails().isEmpty());
    }

    void cleanupTestCase() { c->shutdown(); }

    void noTextOfTheLanguageBefore_data()
    {
        QTest::addColumn<int>("language");
        QTest::newRow("English to Chinese") << 1;
        QTest::newRow("Chinese to English") << 0;
        QTest::newRow("English to Chinese again") << 1;
    }

    void noTextOfTheLanguageBefore()
    {
        QFETCH(int, language);
        QComboBox *target = box(c->translationMain(), "cbDest");
        // The last entry rather than the first, so that a box refilled and reset to its start
        // would be noticed. The item's data is kept for the comparison, as its label changes with
        // the language.
        target->setCurrentIndex(target->count() - 1);
        const QString chosen = target->currentData().toString();

        QSignalSpy languageData(c, &Navigator::languageDataChanged);
        QSignalSpy fees(SettingInterfaceBussiness::instance(), &SettingInterfaceBussiness::sig_fee_infoList);
        c->switchLanguage(language);
        QVERIFY(languageData.wait(5000));
        // Looks at the spy's list instead of calling wait(), which counts only new signals: the
        // costs may have arrived during the wait above.
        QTRY_VERIFY(!fees.isEmpty());
        QCoreApplication::processEvents();

        for (const Area &area : areas()) {
            const QStringList texts = area.texts();
            QVERIFY2(!texts.isEmpty(), qPrintable(area.name));
            for (const QString &text : texts) {
                // After a switch to Chinese (1) only the service's known English names and point
                // costs count as stale, for example "Korean"; other Latin text passes. After a
                // switch to English (0) one ideograph is enough.
                const bool stale = language == 1 ? looksEnglishFromTheService(text) : hasChinese(text);
                QVERIFY2(!stale, qPrintable(QStringLiteral("%1 shows \"%2\"").arg(area.name, text)));
            }
        }
        // Relabelled, not refilled: the choice stays.
        QCOMPARE(target->currentData().toString(), chosen);
    }
};

VORNELLE_TEST_MAIN_GUI(TestLanguageSwitch)
#include "tst_languageswitch.moc"
