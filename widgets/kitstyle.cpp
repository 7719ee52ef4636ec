#include "kitstyle.h"

#include <QFont>
#include <QFontDatabase>
#include <QGuiApplication>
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
    // The installed families are listed once per process, and only the first
    // candidate that is there becomes the substitute: every font the style
    // sheets ask for then resolves at the first try.
    static bool installed = false;
    if (installed)
        return;
    installed = true;
    const QString family = fontFamily();
    const QStringList families = QFontDatabase().families();
    if (families.contains(family))
        return;
    // Noto Sans CJK SC first: it carries the simplified Chinese glyph forms.
    for (const QString &candidate : { QStringLiteral("Noto Sans CJK SC"), QStringLiteral("Noto Sans CJK"),
                                      QStringLiteral("WenQuanYi Micro Hei") }) {
        if (families.contains(candidate)) {
            QFont::insertSubstitution(family, candidate);
            // Text in the default font finds its Chinese glyphs in the same
            // face too (a font's substitutes are tried first for what it
            // lacks): the system's choice is often another face of the same
            // collection file, which would map and read that file twice.
            const QString defaultFamily = QGuiApplication::font().family();
            if (defaultFamily != candidate)
                QFont::insertSubstitution(defaultFamily, candidate);
            return;
        }
    }
}
