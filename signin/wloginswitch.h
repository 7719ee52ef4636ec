#pragma once

#include "etitle.h"

#include <QString>
#include <QWidget>

// The two-part switch above the login fields: "Password Login" on the left,
// "Verification Code Login" on the right, the chosen half tinted and its
// caption in the brand gradient.
class WLoginSwitch : public QWidget
{
    Q_OBJECT

public:
    explicit WLoginSwitch(QWidget *parent = nullptr);

    ETitle currentTitle() const { return m_currentTitle; }

signals:
    // Every release on either half, also when the mode stays the same.
    void TitleChanged(ETitle title);

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
    void changeEvent(QEvent *event) override;

private:
    ETitle m_currentTitle = ETitle::PasswordLogin;
    QString m_passwordCaption;
    QString m_codeCaption;
};
