#pragma once

#include "framelesswidget.h"

// A top-level window of one feature: frameless and translucent, drawn on the
// white rounded panel, retranslated on every language switch. Closing it
// hides it and clears the floating window's mark of its feature.
class FeatureWindow : public FrameLessWidget
{
    Q_OBJECT

public:
    // mark: the Navig_Type whose "√" closing clears; -1 for none.
    explicit FeatureWindow(int mark, QWidget *parent = nullptr);
    ~FeatureWindow() override;

protected:
    // Sets every text of the window; the subclass calls it once it is built.
    virtual void retranslate() = 0;
    // The shape paintEvent draws, which the window keeps where the desktop
    // cannot show what lies below its transparent parts (WindowShape); a
    // subclass that paints otherwise says so here.
    virtual QRegion paintedShape() const;

    void changeEvent(QEvent *event) override;
    void closeEvent(QCloseEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    QRect panelRect() const;

    int m_mark;
};
