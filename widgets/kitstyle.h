#pragma once

#include <QColor>
#include <QLinearGradient>
#include <QString>

class QWidget;

// The look every window shares: the brand gradient, the text font and the
// dynamic properties that style sheets match.
class KitStyle
{
public:
    static QString fontFamily(); // "微软雅黑"
    static QColor brandStart(); // #0066FF
    static QColor brandEnd(); // #BD00FF
    // Diagonal from the top-left to the bottom-right corner of rect.
    static QLinearGradient brandGradient(const QRectF &rect);
    // The same gradient as a style sheet value.
    static QString brandGradientCss();

    // Sets a boolean property that style sheets match ("sel", "enable") and
    // has the style evaluate the widget's rules afresh; a style sheet does
    // not notice a property change by itself.
    static void setStyleProperty(QWidget *widget, const char *name, bool value);
    static void setSelected(QWidget *widget, bool selected) { setStyleProperty(widget, "sel", selected); }

    // Maps the font family of the style sheets to a CJK font that is present
    // when the family itself is not installed. Call after the application
    // object exists; later calls do nothing.
    static void installFontFallback();
};
