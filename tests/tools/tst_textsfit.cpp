// Every text of every window shows whole, in both languages: no label,
// button, check box or combo box text is wider or taller than the part of
// the widget that draws it, no ancestor cuts it off and no sibling covers
// it; and no window is titled with a class name. The windows are the scenes
// of vornelle-shots, signed in against the in-process stand-in.
#include "shotsession.h"
#include "testmain.h"

#include <QAbstractScrollArea>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QLabel>
#include <QLayout>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QSet>
#include <QStyleOptionButton>
#include <QStyleOptionComboBox>
#include <QTextDocument> // Qt::mightBeRichText
#include <QToolButton>

#include <memory>

namespace {

// Below a pixel the difference is rounding, not a cut.
constexpr int kSlack = 1;

struct DrawnText
{
    QString text;
    QRect box; // where the widget lays the text out, in its own coordinates
    int alignment; // inside box
    bool wraps = false;
};

bool drawnText(QWidget *widget, DrawnText &drawn)
{
    if (auto *label = qobject_cast<QLabel *>(widget)) {
        const bool rich = label->textFormat() == Qt::RichText
            || (label->textFormat() == Qt::AutoText && Qt::mightBeRichText(label->text()));
        if (rich || label->pixmap(Qt::ReturnByValue).width() > 0 || label->movie())
            return false;
        const int margin = label->margin();
        drawn = { label->text(), label->contentsRect().adjusted(margin, margin, -margin, -margin),
                  int(label->alignment()), label->wordWrap() };
        return true;
    }
    if (auto *combo = qobject_cast<QComboBox *>(widget)) {
        // Sound devices are named by the user's system, in any length; the
        // open list shows them whole.
        static const QSet<QString> deviceChoosers { QStringLiteral("cbSpeaker"), QStringLiteral("cbMic"),
                                                    QStringLiteral("cbMonitor") };
        if (combo->isEditable() || deviceChoosers.contains(combo->objectName()))
            return false;
        QStyleOptionComboBox option;
        option.initFrom(combo);
        option.currentText = combo->currentText();
        const QRect field
            = combo->style()->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxEditField, combo);
        const QIcon icon = combo->itemIcon(combo->currentIndex());
        const int iconWidth = icon.isNull() ? 0 : combo->iconSize().width() + 4;
        drawn
            = { combo->currentText(), field.adjusted(iconWidth + 1, 0, -1, 0), int(Qt::AlignLeft | Qt::AlignVCenter) };
        return true;
    }
    auto *button = qobject_cast<QAbstractButton *>(widget);
    if (!button)
        return false;
    if (auto *tool = qobject_cast<QToolButton *>(button)) {
        if (tool->toolButtonStyle() == Qt::ToolButtonIconOnly)
            return false;
    }
    QStyleOptionButton option;
    option.initFrom(button);
    option.text = button->text();
    option.icon = button->icon();
    option.iconSize = button->iconSize();
    QStyle::SubElement element = QStyle::SE_PushButtonContents;
    if (qobject_cast<QCheckBox *>(button))
        element = QStyle::SE_CheckBoxContents;
    else if (qobject_cast<QRadioButton *>(button))
        element = QStyle::SE_RadioButtonContents;
    QRect box = qobject_cast<QToolButton *>(button) ? button->rect()
                                                    : button->style()->subElementRect(element, &option, button);
    int alignment = Qt::AlignCenter;
    if (element != QStyle::SE_PushButtonContents)
        alignment = Qt::AlignLeft | Qt::AlignVCenter;
    if (!button->icon().isNull() && element == QStyle::SE_PushButtonContents)
        box.setWidth(box.width() - button->iconSize().width() - 4);
    drawn = { button->text(), box, alignment };
    return true;
}

// The part of the widget that is on screen, in its own coordinates: what its
// ancestors up to the window leave of it. Content that scrolls may sit
// outside its view on purpose.
QRect visiblePart(QWidget *widget)
{
    QRect visible = widget->rect();
    QPoint offset;
    for (QWidget *child = widget; !child->isWindow(); child = child->parentWidget()) {
        QWidget *parent = child->parentWidget();
        auto *scroller = qobject_cast<QAbstractScrollArea *>(parent->parentWidget());
        if (scroller && scroller->viewport() == parent)
            break;
        offset += child->pos();
        visible &= parent->rect().translated(-offset);
    }
    return visible;
}

bool laidOutBy(const QLayout *layout, const QWidget *widget)
{
    for (int i = 0; layout && i < layout->count(); ++i) {
        QLayoutItem *item = layout->itemAt(i);
        if (item->widget() == widget || laidOutBy(item->layout(), widget))
            return true;
    }
    return false;
}

// A visible sibling that covers part of the text (given in the widget's
// coordinates), or null: one stacked above it, or one beside it in the same
// layout, since a layout never overlaps what it places unless squeezed.
// Below the text and outside the layout, a sibling is a backdrop.
QWidget *coveringSibling(QWidget *widget, const QRect &text)
{
    QWidget *parent = widget->parentWidget();
    const QRect inParent = text.translated(widget->pos());
    const QObjectList &siblings = parent->children();
    const int own = siblings.indexOf(widget);
    const bool managed = laidOutBy(parent->layout(), widget);
    for (int i = 0; i < siblings.size(); ++i) {
        auto *sibling = qobject_cast<QWidget *>(siblings.at(i));
        if (!sibling || i == own || sibling->isWindow() || !sibling->isVisible())
            continue;
        if (i < own && !(managed && laidOutBy(parent->layout(), sibling)))
            continue;
        const QRect overlap = sibling->geometry() & inParent;
        if (overlap.width() > kSlack && overlap.height() > kSlack)
            return sibling;
    }
    return nullptr;
}

QString shownText(QWidget *widget)
{
    if (auto *combo = qobject_cast<QComboBox *>(widget))
        return combo->currentText();
    return widget->property("text").toString();
}

QString describe(QWidget *widget, const QString &text)
{
    return QStringLiteral("%1 %2 \"%3\"")
        .arg(QString::fromLatin1(widget->metaObject()->className()), widget->objectName(), text);
}

// What does not show of the widget's text, or nothing when all of it does.
QString cut(QWidget *widget)
{
    DrawnText drawn;
    if (!drawnText(widget, drawn) || drawn.text.trimmed().isEmpty())
        return QString();
    const QFontMetrics metrics(widget->font());
    const int flags = drawn.alignment | Qt::TextShowMnemonic | (drawn.wraps ? Qt::TextWordWrap : 0);
    const QRect visible = visiblePart(widget);
    if (drawn.wraps) {
        const QRect laidOut = metrics.boundingRect(drawn.box, flags, drawn.text);
        if (laidOut.width() > drawn.box.width() + kSlack)
            return QStringLiteral("a word is %1 px wide in %2 px").arg(laidOut.width()).arg(drawn.box.width());
        if (QWidget *cover = coveringSibling(widget, laidOut & drawn.box))
            return QStringLiteral("covered by %1").arg(describe(cover, shownText(cover)));
        const QRect shown = drawn.box & visible;
        if (laidOut.height() > shown.height() + kSlack)
            return QStringLiteral("%1 lines need %2 px, %3 px show")
                .arg(laidOut.height() / qMax(1, metrics.lineSpacing()))
                .arg(laidOut.height())
                .arg(shown.height());
        return QString();
    }
    const QSize size = metrics.size(Qt::TextShowMnemonic, drawn.text);
    if (size.width() > drawn.box.width() + kSlack)
        return QStringLiteral("needs %1 px, has %2 px").arg(size.width()).arg(drawn.box.width());
    // Where the text lands: its line box aligned in the box, its ink inside
    // the line. Only ink that falls outside the visible part is lost.
    const QRect line = QStyle::alignedRect(widget->layoutDirection(), Qt::Alignment(drawn.alignment),
                                           QSize(size.width(), metrics.height()), drawn.box);
    const QRect ink = metrics.tightBoundingRect(QString(drawn.text).remove(QLatin1Char('&')));
    const int inkTop = line.top() + metrics.ascent() + ink.top();
    const int inkBottom = line.top() + metrics.ascent() + ink.bottom();
    // A badge may overlap the empty top of a line; only covered ink is lost.
    const QRect inked(line.left(), inkTop, line.width(), inkBottom - inkTop + 1);
    if (QWidget *cover = coveringSibling(widget, inked & drawn.box))
        return QStringLiteral("covered by %1").arg(describe(cover, shownText(cover)));
    if (line.left() < visible.left() - kSlack || line.right() > visible.right() + kSlack)
        return QStringLiteral("%1 px of %2 px show across").arg((line & visible).width()).arg(line.width());
    if (inkTop < visible.top() - kSlack || inkBottom > visible.bottom() + kSlack)
        return QStringLiteral("cut at the %1 (ink %2..%3, shown %4..%5)")
            .arg(inkTop < visible.top() - kSlack ? QStringLiteral("top") : QStringLiteral("bottom"))
            .arg(inkTop)
            .arg(inkBottom)
            .arg(visible.top())
            .arg(visible.bottom());
    return QString();
}

QStringList cutTexts(QWidget *window)
{
    QStringList found;
    const QList<QWidget *> widgets = window->findChildren<QWidget *>();
    for (QWidget *widget : widgets) {
        if (!widget->isVisible() || widget->window() != window)
            continue;
        const QString problem = cut(widget);
        if (!problem.isEmpty())
            found << describe(widget, shownText(widget)) + QStringLiteral(": ") + problem;
    }
    return found;
}

} // namespace

class TstTextsFit : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        // The catalogues sit beside the program.
        QDir::setCurrent(qEnvironmentVariable("VORNELLE_BIN_DIR"));
        m_session = std::make_unique<ShotSession>();
        QVERIFY(m_session->started());
    }

    void cleanupTestCase() { m_session.reset(); }

    void everyTextShowsWhole_data()
    {
        QTest::addColumn<int>("language");
        QTest::newRow("en") << 0;
        QTest::newRow("zh_Hans") << 1;
    }

    void everyTextShowsWhole()
    {
        QFETCH(int, language);
        QStringList cuts;
        QSet<QString> seen; // a window in several scenes reports a text once
        QVERIFY(m_session->run(language, {}, [&](QWidget *widget, const QString &feature, const QString &name) {
            for (const QString &problem : cutTexts(widget->window())) {
                if (!seen.contains(problem))
                    cuts << feature + QLatin1Char('-') + name + QStringLiteral(": ") + problem;
                seen.insert(problem);
            }
            return true;
        }));
        for (const QString &line : qAsConst(cuts))
            qInfo().noquote() << line;
        QVERIFY2(cuts.isEmpty(), qPrintable(QStringLiteral("%1 texts are cut off (listed above)").arg(cuts.size())));
    }

    // What a task bar or Alt-Tab shows: a name, not a class name. Runs after
    // the scenes, so that every window the controller builds exists.
    void windowTitlesAreNames_data() { everyTextShowsWhole_data(); }

    void windowTitlesAreNames()
    {
        QFETCH(int, language);
        QVERIFY(m_session->run(language, { QStringLiteral("none") }, {}));
        const QRegularExpression className(QStringLiteral("^[A-Z][A-Za-z]*[a-z][A-Z]\\w*$"));
        QStringList named;
        const QList<QWidget *> windows = QApplication::topLevelWidgets();
        for (QWidget *window : windows) {
            const Qt::WindowType type = window->windowType();
            if (type == Qt::Popup || type == Qt::ToolTip || type == Qt::Desktop)
                continue;
            const QString title = window->windowTitle();
            if (title == QLatin1String(window->metaObject()->className()) || className.match(title).hasMatch())
                named << QStringLiteral("%1: \"%2\"").arg(QLatin1String(window->metaObject()->className()), title);
        }
        QVERIFY2(named.isEmpty(), qPrintable(named.join(QStringLiteral(", "))));
    }

private:
    std::unique_ptr<ShotSession> m_session;
};

VORNELLE_TEST_MAIN_GUI(TstTextsFit)
#include "tst_textsfit.moc"
