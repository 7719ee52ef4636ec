/*
 * Puts a Chinese catalogue into the running application and takes it out again, checking that
 * windows which already exist change their texts both ways. The table test builds each window
 * through a factory and reads one named label or button; the last test checks that a navbar button
 * also measures its text anew. All tests share one translator, loaded once at the start, and each
 * has to end with it removed so that the next one begins in English.
 */
#include "conformpointsdlg.h"
#include "testmain.h"
#include "wconformdlg.h"
#include "wconformwidget.h"
#include "wnavbarbutton.h"
#include "wpagectlwidget.h"

#include <QAbstractButton>
#include <QLabel>
#include <QTranslator>
#include <QtTest>

#include <functional>

using MakeWindow = std::function<QWidget *()>;
// QTest keeps table values by meta type, so the factory type has to be declared before it can be a
// column.
Q_DECLARE_METATYPE(MakeWindow)

namespace {

// The visible text of a named label or button inside a kit window.
QString textOf(QWidget *window, const QString &name)
{
    if (auto *label = window->findChild<QLabel *>(name))
        return label->text();
    if (auto *button = window->findChild<QAbstractButton *>(name))
        return button->text();
    // The marker makes a failed comparison print the name that was not found, where an empty text
    // would look like a blank label.
    return QStringLiteral("<no %1>").arg(name);
}

} // namespace

class TestRetranslation : public QObject
{
    Q_OBJECT

private:
    // The application keeps only a pointer to an installed translator, so it must live as long as
    // it is installed.
    QTranslator m_chinese;

    void switchTo(bool chinese)
    {
        if (chinese)
            QCoreApplication::installTranslator(&m_chinese);
        else
            QCoreApplication::removeTranslator(&m_chinese);
        // The application posts the change to every window.
        QCoreApplication::processEvents();
    }

private slots:
    void initTestCase()
    {
        const QString folder = qEnvironmentVariable("VORNELLE_BIN_DIR");
        // A failure here makes QTest skip the remaining tests, and the message shows the folder
        // that was searched.
        QVERIFY2(m_chinese.load(QStringLiteral("zh_Hans.qm"), folder), qPrintable(folder));
    }

    void windowsFollowTheCatalogue_data()
    {
        using Make = MakeWindow;
        QTest::addColumn<Make>("make");
        QTest::addColumn<QString>("object");
        QTest::addColumn<QString>("english");
        QTest::addColumn<QString>("chinese");
        QTest::newRow("WConformDlg") << Make([] { return new WConformDlg; }) << "pb_sure"
                                     << "Sure"
                                     << "确定";
        QTest::newRow("ConformPointsDlg") << Make([] { return new ConformPointsDlg; }) << "recharge_btn"
                                          << "Recharge"
                                          << "充值";
        QTest::newRow("WConformWidget") << Make([] { return new WConformWidget; }) << "label"
                                        << "delete confirmation"
                                        << "删除确认";
        // This text holds a number, so the row also checks that the total of 25 survives the new
        // translation.
        QTest::newRow("WPageCtlWidget") << Make([] {
            auto *pager = new WPageCtlWidget;
            pager->setPageInfo(3, 25, 1);
            return pager;
        }) << "lb_total_size"
                                        << "entries of 25"
                                        << "共 25 条";
    }

    void windowsFollowTheCatalogue()
    {
        QFETCH(MakeWindow, make);
        QFETCH(QString, object);
        QFETCH(QString, english);
        QFETCH(QString, chinese);
        // The window is built while English is active, so Chinese text can only come from its
        // reaction to the change.
        std::unique_ptr<QWidget> window(make());
        QCOMPARE(textOf(window.get(), object), english);
        switchTo(true);
        QCOMPARE(textOf(window.get(), object), chinese);
        switchTo(false);
        QCOMPARE(textOf(window.get(), object), english);
    }

    void navbarButtonMeasuresItsNewLabel()
    {
        WNavbarButton button;
        button.resize(240, 40);
        button.setType(4);
        const int englishWidth = button.textWidth();
        switchTo(true);
        QCOMPARE(button.labelText(), QStringLiteral("通用设置"));
        // A width kept from the English label would still be equal here.
        QVERIFY(button.textWidth() != englishWidth);
        switchTo(false);
        QCOMPARE(button.labelText(), QStringLiteral("General Settings"));
        QCOMPARE(button.textWidth(), englishWidth);
    }
};

VORNELLE_TEST_MAIN_GUI(TestRetranslation)
#include "tst_retranslation.moc"
