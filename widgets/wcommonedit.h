#pragma once

#include "wcommonwidget.h"

#include <QImage>

class QLineEdit;

// A sign-in field: the rounded frame with a 16 x 16 icon at the left and a
// frameless line edit filling the rest. The frame shows the gradient while
// the line edit has the focus.
class WCommonEdit : public WCommonWidget
{
    Q_OBJECT

public:
    explicit WCommonEdit(QWidget *parent = nullptr);

    // The page reads and sets text, placeholder and the rest directly.
    QLineEdit *lineEdit() const { return m_lineEdit; }

    // False when the image could not be loaded; the field then has no icon.
    bool setIcon(const QString &path);
    void setPasswordMode();
    void setNormalMode();

public slots:
    void onFocusChanged(QWidget *old, QWidget *now);

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    QLineEdit *m_lineEdit;
    QImage m_icon;
    bool m_hasFocus = false;
};
