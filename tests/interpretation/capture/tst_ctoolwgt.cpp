// The capture toolbar: the OCR language lists and their decoration, the
// switch between the captured and the translated view, the tooltips, and
// their texts after a change of the interface language.
#include "capturefixture.h"
#include "accountrequests.h"
#include "ctoolwgt.h"
#include "navigator.h"
#include "sessionstate.h"
#include "testmain.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QSignalSpy>
#include <QTranslator>

namespace {

// The source and the target list are both asked for at this path, which is why the tests below
// count and script two requests.
const QString kLanguages = QStringLiteral("/api/config/ocr/getSupportLanguage");

QStringList items(const QComboBox *combo)
{
    QStringList texts;
    for (int i = 0; i < combo->count(); ++i)
        texts << combo->itemText(i);
    return texts;
}

} // namespace

// Qt Test calls init() and cleanup() around each test, so each one works on a toolbar of its own,
// while the fixture and its server live for the whole run. The tests drive the child widgets by
// object name and watch the toolbar's signals with spies.
class TestCToolWgt : public QObject
{
    Q_OBJECT

private:
    CaptureFixture m_fixture;
    QTranslator m_chinese;
    std::unique_ptr<CToolWgt> m_toolbar;

    // The result is null when no child has that name and type, and the callers use it unchecked,
    // so renaming a widget in the form means changing the names here.
    QComboBox *combo(const char *name) const { return m_toolbar->findChild<QComboBox *>(QLatin1String(name)); }
    QAbstractButton *button(const char *name) const
    {
        return m_toolbar->findChild<QAbstractButton *>(QLatin1String(name));
    }

    // The lists arrive asynchronously and separately, so this waits until both boxes have entries.
    // It returns false when the wait runs out, which makes it fit for QVERIFY.
    bool loaded()
    {
        m_toolbar->loadLanguageLists();
        return QTest::qWaitFor(
            [this] { return combo("comboBox_src")->count() > 0 && combo("comboBox_dest")->count() > 0; });
    }

    void setChinese(bool chinese)
    {
        if (chinese)
            QCoreApplication::installTranslator(&m_chinese);
        else
            QCoreApplication::removeTranslator(&m_chinese);
        // Qt posts the language change to the widgets, so the events are processed here and
        // callers can compare texts straight away. Removing a translator that was not installed
        // does no harm, which lets cleanup() call this after every test.
        QCoreApplication::processEvents();
    }

private slots:
    void initTestCase()
    {
        QVERIFY(m_fixture.start());
        // Loading only reads the file; the texts stay English until setChinese(true) installs the
        // translator.
        QVERIFY(m_chinese.load(QStringLiteral("zh_Hans.qm"), qEnvironmentVariable("VORNELLE_BIN_DIR")));
    }

    void cleanupTestCase()
    {
        m_toolbar.reset();
        m_fixture.stop();
    }

    void init()
    {
        // Scripted replies and recorded requests would otherwise carry over from the test before
        // and upset the request counts.
        m_fixture.server.clearScripts();
        m_fixture.server.clearRequests();
        m_toolbar = std::make_unique<CToolWgt>();
    }

    void cleanup()
    {
        // The toolbar goes first, so it is not retranslated when the translator is removed.
        m_toolbar.reset();
        setChinese(false);
    }

    void listsAreFilledAndTheTargetDecorated()
    {
        // The spies have to exist before the lists are loaded, as the signals in question are sent
        // during filling.
        QSignalSpy sourceChanges(m_toolbar.get(), &CToolWgt::sig_srcComboBoxChanged);
        QSignalSpy targetChanges(m_toolbar.get(), &CToolWgt::sig_dstComboBoxChanged);
        QVERIFY(loaded());
        QCOMPARE(items(combo("comboBox_src")).mid(0, 2), (QStringList { "Chinese", "English" }));
        QCOMPARE(items(combo("comboBox_dest")).mid(0, 3),
                 (QStringList { "target language(English)", "French", "Chinese" }));
        // The return value is the language code, while the text handed back through the pointer is
        // the entry as displayed, decoration included.
        QString text;
        QCOMPARE(m_toolbar->targetLanguage(&text), QStringLiteral("en"));
        QCOMPARE(text, QStringLiteral("target language(English)"));
        QCOMPARE(m_toolbar->sourceLanguage(&text), QStringLiteral("zh"));
        QCOMPARE(text, QStringLiteral("Chinese"));
        // Filling selects the first items: the source reports it, the target does not.
        QCOMPARE(sourceChanges.size(), 1);
        QCOMPARE(targetChanges.size(), 0);
        // Once per run, whatever the lists brought.
        m_toolbar->loadLanguageLists();
        // A request that must not happen cannot be waited for, so a short pause gives it the
        // chance to show up. The count stays at the two from the first load.
        QTest::qWait(50);
        QCOMPARE(m_fixture.server.requestCount(kLanguages), 2);
    }

    void choosingATargetMovesTheDecoration()
    {
        QVERIFY(loaded());
        QSignalSpy targetChanges(m_toolbar.get(), &CToolWgt::sig_dstComboBoxChanged);
        QComboBox *target = combo("comboBox_dest");
        target->setCurrentIndex(1);
        // The old entry gets its plain name back as the new one is wrapped: with index 1 chosen,
        // "target language(English)" becomes "English" and "French" becomes "target
        // language(French)". The order of the entries never changes.
        QCOMPARE(items(target).mid(0, 3), (QStringList { "English", "target language(French)", "Chinese" }));
        QCOMPARE(m_toolbar->targetLanguage(), QStringLiteral("fr"));
        target->setCurrentIndex(2);
        QCOMPARE(items(target).mid(0, 3), (QStringList { "English", "French", "target language(Chinese)" }));
        target->setCurrentIndex(0);
        QCOMPARE(items(target).mid(0, 3), (QStringList { "target language(English)", "French", "Chinese" }));
        // One signal for each of the three choices; rewriting the entry texts must not add more.
        QCOMPARE(targetChanges.size(), 3);
    }

    void emptyOrFailedListsAddNothing_data()
    {
        QTest::addColumn<StandinReply>("reply");
        QTest::newRow("refused") << StandinReply::failure(500, QStringLiteral("busy"));
        QTest::newRow("no entries") << StandinReply::json(QJsonArray());
    }

    void emptyOrFailedListsAddNothing()
    {
        QFETCH(StandinReply, reply);
        // Scripted for two requests, so that the source and the target list both get this reply.
        m_fixture.server.scriptReply(kLanguages, reply, 2);
        QSignalSpy targetChanges(m_toolbar.get(), &CToolWgt::sig_dstComboBoxChanged);
        m_toolbar->loadLanguageLists();
        QVERIFY(m_fixture.server.waitForRequest(kLanguages, 2));
        // The requests have arrived, but their replies may still be on the way; the pause lets
        // them be handled before the boxes are checked for being empty.
        QTest::qWait(100);
        QCOMPARE(combo("comboBox_src")->count(), 0);
        QCOMPARE(combo("comboBox_dest")->count(), 0);
        QCOMPARE(m_toolbar->targetLanguage(), QString());
        QCOMPARE(targetChanges.size(), 0);
    }

    void exchangeChangesNothing()
    {
        QVERIFY(loaded());
        // French is chosen so that the pair zh and fr differs from the state after loading, and a
        // reset to the first entries would be noticed as well as an exchange.
        combo("comboBox_dest")->setCurrentIndex(1);
        QSignalSpy anything(m_toolbar.get(), &CToolWgt::sig_startTranslate);
        button("btn_Exchange")->click();
        QCOMPARE(m_toolbar->sourceLanguage(), QStringLiteral("zh"));
        QCOMPARE(m_toolbar->targetLanguage(), QStringLiteral("fr"));
        QCOMPARE(anything.size(), 0);
    }

    void switchNamesTheOtherView()
    {
        QSignalSpy modes(m_toolbar.get(), &CToolWgt::sig_btnChangeTextClicked);
        QSignalSpy starts(m_toolbar.get(), &CToolWgt::sig_startTranslate);
        QAbstractButton *toggle = button("btn_textChange");
        QAbstractButton *copy = button("copy_btn");
        QCOMPARE(toggle->text(), QStringLiteral("Source Text"));
        QCOMPARE(copy->toolTip(), QStringLiteral("copy translateText"));
        QCOMPARE(button("refresh_btn")->toolTip(), QStringLiteral("recapture"));
        QCOMPARE(button("close_btn")->toolTip(), QStringLiteral("close capture"));

        toggle->click();
        // Going to the source view reports 0 and going back reports 1. takeFirst() also empties
        // the spy, so the later check for size 0 sees only newer signals.
        QCOMPARE(modes.takeFirst().front().toInt(), 0);
        QCOMPARE(starts.size(), 1);
        QCOMPARE(toggle->text(), QStringLiteral("Translate Text"));
        QCOMPARE(copy->toolTip(), QStringLiteral("copy sourceText"));
        // Disabled until the overlay has shown the view.
        QVERIFY(!toggle->isEnabled());
        // QAbstractButton::click() does nothing on a disabled button, so no mode is reported until
        // slot_btnEnable() is called, here in place of the overlay.
        toggle->click();
        QCOMPARE(modes.size(), 0);
        m_toolbar->slot_btnEnable();

        toggle->click();
        QCOMPARE(modes.takeFirst().front().toInt(), 1);
        QCOMPARE(toggle->text(), QStringLiteral("Source Text"));
        QCOMPARE(copy->toolTip(), QStringLiteral("copy translateText"));
        m_toolbar->slot_btnEnable();

        // After a move or resize the label names the source again.
        toggle->click();
        m_toolbar->slot_btnEnable();
        // The click before has left the label at "Translate Text"; this call puts label and
        // tooltip back without another click.
        m_toolbar->slot_stateChanged(1);
        QCOMPARE(toggle->text(), QStringLiteral("Source Text"));
        QCOMPARE(copy->toolTip(), QStringLiteral("copy translateText"));
        QCOMPARE(m_toolbar->textMode(), 0);
    }

    void languageChangeKeepsTheView()
    {
        QVERIFY(loaded());
        QAbstractButton *toggle = button("btn_textChange");
        toggle->click(); // the source view
        m_toolbar->slot_btnEnable();
        setChinese(true);
        // The form's text comes back, the copy tooltip follows the view.
        QCOMPARE(toggle->text(), QStringLiteral("原文"));
        QCOMPARE(button("copy_btn")->toolTip(), QStringLiteral("复制原文"));
        QCOMPARE(button("refresh_btn")->toolTip(), QStringLiteral("重新截图"));
        QCOMPARE(button("close_btn")->toolTip(), QStringLiteral("关闭截图"));
        // The decoration follows at once; the names, which the service gave
        // in the language of the request, once the lists were asked again.
        QCOMPARE(combo("comboBox_dest")->itemText(0), QStringLiteral("目标语言(English)"));
        // Set before the request, because the service names the languages in the language of the
        // request.
        SessionState::setLanguage(1);
        bool answered = false;
        AccountRequests::instance()->getOcrTargetLanguages(
            [&answered](int, const QString &, std::vector<TranslationLanguage>) { answered = true; });
        QVERIFY(QTest::qWaitFor([&answered] { return answered; }));
        // Sent only after the answer has come, since the toolbar takes the new names on this
        // signal: the entry goes from 目标语言(English) to 目标语言(英语).
        emit Navigator::instance()->languageDataChanged();
        QCOMPARE(combo("comboBox_dest")->itemText(0), QStringLiteral("目标语言(英语)"));
        // This state is static and outlives the toolbar, so it is set back for the tests that
        // follow.
        SessionState::setLanguage(0);
        QSignalSpy modes(m_toolbar.get(), &CToolWgt::sig_btnChangeTextClicked);
        // The language change has set the label back to its first text, so this click reports 0
        // once more and the next one reports 1.
        toggle->click();
        QCOMPARE(modes.takeFirst().front().toInt(), 0);
        QCOMPARE(toggle->text(), QStringLiteral("译文"));
        m_toolbar->slot_btnEnable();
        toggle->click();
        QCOMPARE(modes.takeFirst().front().toInt(), 1);
        QCOMPARE(toggle->text(), QStringLiteral("原文"));
    }

    void fitsItsTexts()
    {
        QVERIFY(loaded());
        QWidget holder;
        // The toolbar is laid out as a child in a window 1200 wide, so lack of room is no reason
        // for a width below the size hint.
        m_toolbar->setParent(&holder);
        holder.resize(1200, 200);
        holder.show();
        QVERIFY(QTest::qWaitForWindowExposed(&holder));
        const auto fits = [this](QWidget *widget) { return widget->width() >= widget->sizeHint().width(); };
        QAbstractButton *toggle = button("btn_textChange");
        QVERIFY(fits(combo("comboBox_dest")));
        QVERIFY(fits(toggle));
        // "Translate Text" is longer than "Source Text", so the button has to grow with its label.
        toggle->click();
        QCOMPARE(toggle->text(), QStringLiteral("Translate Text"));
        QVERIFY2(fits(toggle),
                 qPrintable(QStringLiteral("%1 < %2").arg(toggle->width()).arg(toggle->sizeHint().width())));
        QVERIFY2(fits(combo("comboBox_dest")),
                 qPrintable(QStringLiteral("%1 < %2")
                                .arg(combo("comboBox_dest")->width())
                                .arg(combo("comboBox_dest")->sizeHint().width())));
        // A QWidget deletes its children, and holder is destroyed at the end of this function
        // while m_toolbar still owns the toolbar, so the two are separated first.
        m_toolbar->setParent(nullptr);
    }

    void iconButtonsLightUpUnderThePointer()
    {
        QAbstractButton *copy = button("copy_btn");
        QEvent enter(QEvent::Enter);
        // Sent directly, so the test needs no real pointer, and sendEvent() returns only after the
        // event is handled, so the style can be compared at once.
        QApplication::sendEvent(copy, &enter);
        QVERIFY(copy->styleSheet().startsWith(QStringLiteral("background-color: rgba(181, 181, 181,0);")));
        QEvent leave(QEvent::Leave);
        QApplication::sendEvent(copy, &leave);
        QCOMPARE(copy->styleSheet(), QStringLiteral("border:none;background-repeat:no-repeat;"));
    }

    void showingAsksForATranslation()
    {
        QWidget holder;
        m_toolbar->setParent(&holder);
        // Hidden explicitly, because showing a parent also shows the children that were not
        // hidden, and the signal would come before the spy exists.
        m_toolbar->hide();
        holder.show();
        QSignalSpy starts(m_toolbar.get(), &CToolWgt::sig_startTranslate);
        m_toolbar->show();
        QCOMPARE(starts.size(), 1);
        // Showing a visible widget again causes no show event, so the count stays at one.
        m_toolbar->show();
        QCOMPARE(starts.size(), 1);
        m_toolbar->setParent(nullptr);
    }
};

VORNELLE_TEST_MAIN_GUI(TestCToolWgt)
#include "tst_ctoolwgt.moc"
