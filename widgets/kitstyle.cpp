#include "kitstyle.h"

#include <QFont>
#include <QFontDatabase>
#include <QStringList>
#include <QStyle>
#include <QVariant>
#include <QWidget>

QString KitStyle::fontFamily()
{
    return QStringLiteral("微软雅黑");
}

QColor KitStyle::brandStart()
{
    return QColor(0x00, 0x66, 0xFF);
}

QColor KitStyle::brandEnd()
{
    return QColor(0xBD, 0x00, 0xFF);
}

QLinearGradient KitStyle::brandGradient(const QRectF &rect)
{
    QLinearGradient gradient(rect.topLeft(), rect.bottomRight());
    gradient.setColorAt(0, brandStart());
    gradient.setColorAt(1, brandEnd());
    return gradient;
}

QString KitStyle::brandGradientCss()
{
    return QStringLiteral("qlineargradient(spread:pad, x1:0, y1:0, x2:1, y2:1, stop:0 #0066FF, stop:1 #BD00FF)");
}

void KitStyle::setStyleProperty(QWidget *widget, const char *name, bool value)
{
    widget->setProperty(name, value);
    QStyle *style = widget->style();
    style->unpolish(widget);
    style->polish(widget);
    widget->update();
}

void KitStyle::installFontFallback()
{
    const QString family = fontFamily();
    if (QFontDatabase().families().contains(family))
        return;
    // Noto Sans CJK SC first: it carries the simplified Chinese glyph forms.
    QFont::insertSubstitutions(family, { QStringLiteral("Noto Sans CJK SC"),
                                         QStringLiteral("Noto Sans CJK"),
                                         QStringLiteral("WenQuanYi Micro Hei") });
}
