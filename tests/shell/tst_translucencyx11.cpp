#include "featurewindow.h"
#include "testmain.h"
#include "vornelle.h"
#include "windowflagspolicy.h"
#include "windowregistry.h"
#include "windowshape.h"
#include "wrechargemainui.h"
#include "wrobotnavigation.h"
#include "wrobotsettingmenu.h"
#include "wconversationsuggestion.h"
#include "wtaskmaindlg.h"
#include "wtip.h"
#include "wtranslationmain.h"

#include <QApplication>
#include <QProcess>
#include <QScreen>
#include <QStandardPaths>
#include <QtTest>

#include <memory>

namespace {

constexpr qint64 kSecond = 1000000000LL;
const QColor kBelow(255, 0, 255);

class PlainFeature : public FeatureWindow
{
public:
    PlainFeature()
        : FeatureWindow(-1)
    {
        resize(400, 300);
    }

protected:
    void retranslate() override {}
};

// A window as it would be drawn on a composing desktop, to pick test points.
// Rendering a masked window draws only inside the mask, so the mask goes for
// the moment.
QImage painted(QWidget *window)
{
    const QRegion mask = window->mask();
    window->clearMask();
    QImage image(window->size(), QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    window->render(&image, QPoint(), QRegion(), QWidget::DrawChildren);
    if (!mask.isEmpty())
        window->setMask(mask);
    return image;
}

} // namespace

// Translucent windows on a real X server, first without a compositing
// manager, then with Debian's xcompmgr, then without it again: what a window
// leaves transparent shows the window below (magenta here), never black, and
// what it paints shows as painted.
class TestTranslucencyX11 : public QObject
{
    Q_OBJECT

private:
    QWidget m_below;
    std::vector<QWidget *> m_windows;
    std::unique_ptr<WRobotNavigation> m_floating;
    std::unique_ptr<PlainFeature> m_feature;
    std::unique_ptr<WConversationSuggestion> m_assistant;
    std::unique_ptr<WTranslationMain> m_interpretation;
    std::unique_ptr<WRechargeMainUI> m_recharge;
    std::unique_ptr<WTaskMainDlg> m_tasks;
    QPointer<WTip> m_toast;
    qint64 m_now = 1000 * kSecond;
    QProcess m_compositor;

    // Pixels the window leaves fully transparent show what lies below; a few
    // that it paints opaque and in colour show that colour.
    void checkShowsThrough(QWidget *window)
    {
        const QImage screen = QGuiApplication::primaryScreen()->grabWindow(0).toImage();
        const QImage own = painted(window);
        int clear = 0;
        int solid = 0;
        for (int y = 0; y < own.height(); y += 7) {
            for (int x = 0; x < own.width(); x += 7) {
                const QPoint global = window->mapToGlobal(QPoint(x, y));
                if (!screen.rect().contains(global))
                    continue;
                const QColor mine = own.pixelColor(x, y);
                const QColor shown = screen.pixelColor(global);
                // Nearly transparent counts as transparent: the interpretation
                // window fills itself with an alpha of 1 to take the pointer.
                if (mine.alpha() <= 2) {
                    ++clear;
                    const bool below = qAbs(shown.red() - kBelow.red()) <= 4 && shown.green() <= 4
                        && qAbs(shown.blue() - kBelow.blue()) <= 4;
                    QVERIFY2(below,
                             qPrintable(QStringLiteral("%1 at %2,%3 shows %4")
                                            .arg(window->objectName())
                                            .arg(x)
                                            .arg(y)
                                            .arg(shown.name())));
                } else if (mine.alpha() == 255 && mine.lightness() > 60 && mine != kBelow) {
                    ++solid;
                    QVERIFY2(qAbs(shown.lightness() - mine.lightness()) < 40,
                             qPrintable(QStringLiteral("%1 at %2,%3 shows %4 for %5")
                                            .arg(window->objectName())
                                            .arg(x)
                                            .arg(y)
                                            .arg(shown.name(), mine.name())));
                }
            }
        }
        QVERIFY2(clear > 0 && solid > 0, qPrintable(window->objectName()));
    }

    // One window at a time, so none covers another's test points.
    void showOnly(QWidget *window)
    {
        for (QWidget *other : m_windows)
            other->setVisible(other == window);
        QVERIFY(QTest::qWaitForWindowExposed(window));
        // Let the X server draw what the window has just flushed.
        QTest::qWait(200);
    }

    void checkAll(bool masked)
    {
        for (QWidget *window : m_windows) {
            showOnly(window);
            QTRY_COMPARE(WindowShape::of(window)->isMasked(), masked);
            checkShowsThrough(window);
            if (QTest::currentTestFailed())
                return;
        }
    }

    static bool compositorRunning() { return WindowFlagsPolicy::translucencyComposited(); }

private slots:
    void initTestCase()
    {
        QVERIFY2(!QStandardPaths::findExecutable(QStringLiteral("xcompmgr")).isEmpty(), "xcompmgr is needed");
        QVERIFY(!compositorRunning());
        m_below.setWindowFlags(Qt::FramelessWindowHint);
        QPalette palette;
        palette.setColor(QPalette::Window, kBelow);
        m_below.setPalette(palette);
        m_below.setAutoFillBackground(true);
        m_below.setGeometry(QGuiApplication::primaryScreen()->geometry());
        m_below.show();
        QVERIFY(QTest::qWaitForWindowExposed(&m_below));

        // The floating window with the program's entries.
        Vornelle::registerWindows(WindowRegistry::instance());
        m_floating = std::make_unique<WRobotNavigation>();
        m_floating->setObjectName(QStringLiteral("floating"));
        m_floating->move(20, 20);
        m_feature = std::make_unique<PlainFeature>();
        m_feature->setObjectName(QStringLiteral("feature"));
        m_feature->move(20, 420);
        m_toast = new WTip;
        m_toast->setObjectName(QStringLiteral("toast"));
        m_toast->setClock([this] { return m_now; });
        m_toast->setText(QStringLiteral("Saved"));
        m_toast->move(20, 360);
        m_assistant = std::make_unique<WConversationSuggestion>();
        m_assistant->setObjectName(QStringLiteral("assistant"));
        m_assistant->move(480, 20);
        m_interpretation = std::make_unique<WTranslationMain>();
        m_interpretation->setObjectName(QStringLiteral("interpretation"));
        m_interpretation->move(0, 0);
        m_recharge = std::make_unique<WRechargeMainUI>();
        m_recharge->setObjectName(QStringLiteral("recharge"));
        m_recharge->move(0, 0);
        m_tasks = std::make_unique<WTaskMainDlg>();
        m_tasks->setObjectName(QStringLiteral("tasks"));
        m_tasks->move(400, 40);
        m_windows = { m_floating.get(),  m_feature.get(),        m_toast.data(),
                      m_assistant.get(), m_interpretation.get(), m_tasks.get() };
        for (QWidget *window : m_windows)
            window->show();
    }

    void cleanupTestCase()
    {
        if (m_compositor.state() != QProcess::NotRunning) {
            m_compositor.terminate();
            m_compositor.waitForFinished(3000);
        }
        delete m_toast.data();
    }

    void withoutACompositor()
    {
        checkAll(true);
        showOnly(m_floating.get());
        // The popup in place of the panel: the shape follows.
        QTest::mousePress(m_floating.get(), Qt::RightButton, Qt::NoModifier, m_floating->robotRect().center(), -1);
        QVERIFY(m_floating->settingMenu()->isVisible());
        checkAll(true);
        QTest::mousePress(m_floating.get(), Qt::LeftButton, Qt::NoModifier, m_floating->robotRect().center(), -1);
        QTest::mouseRelease(m_floating.get(), Qt::LeftButton, Qt::NoModifier, m_floating->robotRect().center(), -1);
    }

    // Half its life gone, a toast that cannot blend stays as it was drawn
    // instead of darkening into a black bar.
    // The recharge dialog blurs its pages with a graphics effect, which a
    // render of it leaves out: its corners and its top band are checked.
    void rechargeCornersWithoutACompositor()
    {
        for (QWidget *other : m_windows)
            other->hide();
        m_recharge->show();
        QVERIFY(QTest::qWaitForWindowExposed(m_recharge.get()));
        QTest::qWait(200);
        QVERIFY(WindowShape::of(m_recharge.get()));
        QTRY_VERIFY(WindowShape::of(m_recharge.get())->isMasked());
        const QImage screen = QGuiApplication::primaryScreen()->grabWindow(0).toImage();
        const auto shown = [&](int x, int y) { return screen.pixelColor(m_recharge->mapToGlobal(QPoint(x, y))); };
        const int right = m_recharge->width() - 1;
        const int bottom = m_recharge->height() - 1;
        for (const QPoint &corner : { QPoint(0, 0), QPoint(right, 0), QPoint(0, bottom), QPoint(right, bottom) })
            QCOMPARE(shown(corner.x(), corner.y()).name(), kBelow.name());
        QCOMPARE(shown(m_recharge->width() / 2, 4).name(), QColor(229, 240, 255).name());
        m_recharge->hide();
    }

    void fadingToastWithoutACompositor()
    {
        showOnly(m_toast);
        m_now += 5 * kSecond;
        QTRY_VERIFY(m_toast->opacity() < 0.6f);
        QTest::qWait(100);
        checkShowsThrough(m_toast);
        m_now -= 5 * kSecond;
        m_toast->hide();
        m_toast->show();
    }

    void compositorStarts()
    {
        m_compositor.start(QStringLiteral("xcompmgr"), QStringList());
        QVERIFY(m_compositor.waitForStarted());
        QTRY_VERIFY_WITH_TIMEOUT(compositorRunning(), 5000);
        checkAll(false);
    }

    void compositorStops()
    {
        m_compositor.terminate();
        QVERIFY(m_compositor.waitForFinished(3000));
        QTRY_VERIFY_WITH_TIMEOUT(!compositorRunning(), 5000);
        checkAll(true);
    }
};

VORNELLE_TEST_MAIN_GUI(TestTranslucencyX11)
#include "tst_translucencyx11.moc"
