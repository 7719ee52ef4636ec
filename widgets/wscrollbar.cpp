/*
 * Styles a QScrollBar through one style sheet set at construction, leaving its range, value and
 * signals to the base class.
 */
#include "wscrollbar.h"

WScrollBar::WScrollBar(QWidget *parent)
    : QScrollBar(parent)
{
    // The 4px radius is half the 8px bar width, so the vertical handle ends in half circles. Its
    // min-height stops it shrinking below 20px when the content is very long.
    setStyleSheet(QStringLiteral(
        "QScrollBar:vertical{ background-color:transparent; width:8px ;margin-top:0px;margin-bottom:0px }"
        "QScrollBar::handle:vertical{ width:8px;background:rgba(0,0,0,25%);border-radius:4px;min-height:20px;}"
        "QScrollBar::sub-line:vertical{height:0px;subcontrol-position:top;subcontrol-origin:margin;}"
        "QScrollBar::add-line:vertical{height:0px;subcontrol-position:bottom;subcontrol-origin:margin;}"
        "QScrollBar:horizontal{ background-color:transparent; height:8px ;margin-left:0px;margin-right:0px }"
        "QScrollBar::handle:horizontal{ width:8px;background:rgba(0,0,0,25%);border-radius:4px;min-height:20px;}"
        "QScrollBar::sub-line:horizontal{height:0px;subcontrol-position:top;subcontrol-origin:margin;}"
        "QScrollBar::add-line:horizontal{height:0px;subcontrol-position:bottom;subcontrol-origin:margin;}"));
}
