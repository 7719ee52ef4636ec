#pragma once

#include "shellwindow.h"

#include <QWidget>

// The full-screen overlay of screen translation. Created once, hidden;
// closing hides it.
class CaptureScreen : public QWidget, public ShellWindow
{
    Q_OBJECT

public:
    explicit CaptureScreen(QWidget *parent = nullptr);
    ~CaptureScreen() override;

    // Before the overlay is shown: its toolbar asks for the screen-translation
    // languages, once per run.
    void refreshLanguage();

    void openFromNavigation(int code) override;
    // Esc closes it while it shows, Space always.
    void hotKeyPressed(int key) override;

protected:
    void closeEvent(QCloseEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
    void showEvent(QShowEvent *event) override;

private:
    bool m_languagesRequested = false;
};
