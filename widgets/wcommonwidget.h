#pragma once

#include <QWidget>

// The rounded input frame of the sign-in pages: a dark grey outline, in the
// brand gradient while its field has the keyboard focus.
class WCommonWidget : public QWidget
{
    Q_OBJECT

public:
    explicit WCommonWidget(QWidget *parent = nullptr);

    // Takes effect at the next paint; no repaint is requested.
    void setFocused(bool focused);
    bool isFocused() const { return m_focused; }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    bool m_focused = false;
};
