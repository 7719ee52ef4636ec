#pragma once

#include "wcommonwidget.h"

#include <QImage>
#include <QRect>
#include <QString>

// The picture verification code in an input frame, with a refresh icon at
// its right. The picture comes from the service; the uuid that came with it
// goes with every code request of the page.
class WVerificationCode : public WCommonWidget
{
    Q_OBJECT

public:
    explicit WVerificationCode(QWidget *parent = nullptr);

    void setModuleType(const QString &moduleType) { m_moduleType = moduleType; }
    QString moduleType() const { return m_moduleType; }
    QString uuid() const { return m_currentUuid; }
    QImage picture() const { return m_picture; }
    QRect pictureRect() const { return m_pictureRect; }
    QRect refreshRect() const { return m_refreshRect; }

    void requestCode();
    void onImageReply(int code, const QString &msg, const QString &img, const QString &uuid);

protected:
    void mouseReleaseEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    static QMargins pictureMargins();

    QString m_moduleType;
    QImage m_picture;
    QImage m_refreshIcon;
    QRect m_pictureRect;
    QRect m_refreshRect;
    QString m_currentUuid;
};
