#pragma once

#include <QScrollBar>

// A thin transparent scroll bar with a translucent handle and no arrows.
class WScrollBar : public QScrollBar
{
    Q_OBJECT

public:
    explicit WScrollBar(QWidget *parent = nullptr);
};
