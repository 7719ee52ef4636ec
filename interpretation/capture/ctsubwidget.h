#pragma once

#include <QPixmap>
#include <QString>
#include <QWidget>

#include <memory>

class QMovie;

namespace Ui {
class CTSubWidgetClass;
}

// The busy window laid over a selection while the service translates it:
// a busy animation and "Trying to translate".
class CTSubWidget : public QWidget
{
    Q_OBJECT

public:
    explicit CTSubWidget(QWidget *parent = nullptr);
    ~CTSubWidget() override;

    // "icon/update/translation.gif" in the folder above the program's folder,
    // where the installation puts it.
    static QString animationFile();
    // The file when it is there, else the copy compiled into the program.
    static QString animationSource();
    QMovie *movie() const { return m_movie; }
    // What lies beneath the window, painted under its translucent frame: a
    // desktop without a compositor would show black there instead.
    void setBackdrop(const QPixmap &backdrop);
    // Hidden: gives up the native window and its buffers until shown again.
    void releaseWindow();

protected:
    void changeEvent(QEvent *event) override;
    void showEvent(QShowEvent *event) override;
    void hideEvent(QHideEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    std::unique_ptr<Ui::CTSubWidgetClass> ui;
    QMovie *m_movie = nullptr;
    QPixmap m_backdrop;
};
