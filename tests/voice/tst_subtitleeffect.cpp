// The translation page's choices as the open interpretation window shows
// them: the source line on and off, and the colours of a painted subtitle.

#include "testmain.h"

#include "conformpointsdlg.h"
#include "standinfixture.h"
#include "streamingclients.h"
#include "systemconfig.h"
#include "wconversationsuggestion.h"
#include "wradiobtn.h"
#include "wsubtitle.h"
#include "wtranslationmain.h"
#include "wtranslationpage.h"

#include <QApplication>
#include <QCheckBox>
#include <QFrame>
#include <QImage>
#include <QtTest>

#include <memory>

namespace {

// Pixels of the picture within a small distance of the colour: the text's
// antialiased edges blend it, its strokes carry it.
int pixelsNear(const QImage &image, const QColor &colour)
{
    int count = 0;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            const QColor c = image.pixelColor(x, y);
            // The three channel differences are added up, so the limit of 12 is for all of them
            // together. For (0, 215, 244), a pixel of (4, 211, 240) is 12 away and counts, while
            // (5, 211, 240) is 13 away and does not.
            if (qAbs(c.red() - colour.red()) + qAbs(c.green() - colour.green()) + qAbs(c.blue() - colour.blue()) <= 12)
                ++count;
        }
    }
    return count;
}

} // namespace

// Window, page and subtitle are built once and shared by all tests, so a colour or display choice
// stays in force for the next one. The tests set what they depend on themselves. The page is never
// handed the window: a click on it must reach the open window by the program's own route.
class TestSubtitleEffect : public QObject
{
    Q_OBJECT

    StandinFixture m_fixture;
    StandinServer &m_server = m_fixture.server;
    std::unique_ptr<WConversationSuggestion> m_assistant;
    std::unique_ptr<WTranslationMain> m_window;
    std::unique_ptr<WTranslationPage> m_page;

    template <typename T>
    T *option(const char *name) const
    {
        return m_page->findChild<T *>(QLatin1String(name));
    }
    // Events still waiting are handled first, so a change that was only queued by the click is in
    // the picture.
    QImage subtitlePicture() const
    {
        QCoreApplication::processEvents();
        return m_window->subtitle()->grab().toImage();
    }

private slots:
    // The subtitle has a source line and a translation, so either colour has something to paint.
    // The wide letters of the translation give broad strokes, with enough pixels of the pure
    // colour to find.
    void initTestCase()
    {
        QVERIFY(m_fixture.start(StandinFixture::AccountRequestsWorker | StandinFixture::StreamingClientsThreads));
        m_assistant = std::make_unique<WConversationSuggestion>();
        m_window = std::make_unique<WTranslationMain>();
        m_window->setAssistant(m_assistant.get());
        m_page = std::make_unique<WTranslationPage>();
        m_window->show();
        m_window->subtitle()->addSubtitle(QStringLiteral("Where is the station"), QStringLiteral("WWWWWWWW MMMMMMMM"));
    }

    // The window was given a plain pointer to the assistant, so it goes before the assistant does.
    // The fixture stops last, after everything that may still use its service.
    void cleanupTestCase()
    {
        m_page.reset();
        m_window.reset();
        m_assistant.reset();
        ConformPointsDlg::releaseShared();
        m_fixture.stop();
    }

    // The first box leaves the translation alone, the second shows both lines. Ending on both also
    // leaves the source line on for the colour tests.
    void theDisplayBoxesSwitchTheSourceLineAtOnce()
    {
        QTest::mouseClick(option<QCheckBox>("ck_sd_1"), Qt::LeftButton);
        QVERIFY(!m_window->subtitle()->showSource());
        QTest::mouseClick(option<QCheckBox>("ck_sd_2"), Qt::LeftButton);
        QVERIFY(m_window->subtitle()->showSource());
    }

    void aChosenColourIsPaintedAtOnce_data()
    {
        QTest::addColumn<QString>("swatch");
        QTest::addColumn<QColor>("painted");
        QTest::newRow("translation 3") << "ck_tl_3" << QColor(0, 215, 244);
        QTest::newRow("translation 7") << "ck_tl_7" << QColor(241, 133, 223);
        QTest::newRow("original 4") << "ck_og_4" << QColor(0, 169, 255);
    }

    // The source line must be on, or the row for the original's colour would have nothing to
    // paint. The colour is first shown to be absent, so pixels found after the click can only come
    // from the choice.
    void aChosenColourIsPaintedAtOnce()
    {
        QFETCH(QString, swatch);
        QFETCH(QColor, painted);
        QTest::mouseClick(option<QCheckBox>("ck_sd_2"), Qt::LeftButton); // both lines
        QVERIFY(m_window->subtitle()->showSource());
        QCOMPARE(pixelsNear(subtitlePicture(), painted), 0);
        QTest::mouseClick(m_page->findChild<WRadioBtn *>(swatch), Qt::LeftButton);
        QVERIFY(pixelsNear(subtitlePicture(), painted) > 0);
    }

    // Storing the code alone does not repaint. Choosing a translation colour makes the window read
    // it, and code 2 appears as a grey of 155 with alpha 204, which is 80 percent of 255.
    void aTranslationColourReappliesTheStoredBackground()
    {
        // A background code put into the file by hand shows with the next translation colour.
        SystemConfig::instance()->setTransBk(2);
        QTest::mouseClick(option<WRadioBtn>("ck_tl_6"), Qt::LeftButton);
        QVERIFY(m_window->findChild<QFrame *>(QStringLiteral("frame"))
                    ->styleSheet()
                    .contains(QLatin1String("rgba(155, 155, 155, 204)")));
        // The setting belongs to the whole process, so it is put back for whatever runs next.
        SystemConfig::instance()->setTransBk(1);
    }
};

VORNELLE_TEST_MAIN_AUDIO(QApplication, TestSubtitleEffect)
#include "tst_subtitleeffect.moc"
