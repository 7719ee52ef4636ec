#pragma once

#include "desktopgrabber.h"
#include "screenshotdata.h"
#include "shellwindow.h"

#include <QImage>
#include <QPixmap>
#include <QPoint>
#include <QRect>
#include <QString>
#include <QTimer>
#include <QWidget>

#include <array>

class CTCopyTip;
class CTip;
class CToolWgt;
class CTSubWidget;
class QClipboard;

// The full-screen overlay of screen translation: the desktop as it was when
// the overlay opened, dimmed, with one selection that the user draws, moves
// and resizes by eight handles. The toolbar sits under the selection; the
// selection goes to the service and its translated picture is shown over it.
// Created once, hidden; closing hides it and forgets the selection.
class CaptureScreen
    : public QWidget
    , public ShellWindow
{
    Q_OBJECT

public:
    enum CaptureState {
        None = 0,
        Selecting = 1,
        Selected = 2,
        Moving = 3,
        Moved = 4,
        Resizing = 5,
        Resized = 6,
        Settled = 7,
    };
    enum CaptureHandle {
        NoHandle = 0,
        TopLeft = 1,
        TopRight = 2,
        BottomLeft = 3,
        BottomRight = 4,
        LeftEdge = 5,
        TopEdge = 6,
        RightEdge = 7,
        BottomEdge = 8,
    };
    enum CaptureViewMode {
        RequestView = -1,
        SourceView = 0,
        TranslatedView = 1,
    };

    explicit CaptureScreen(QWidget *parent = nullptr);
    ~CaptureScreen() override;

    // Before the overlay is shown: its toolbar asks for the screen-translation
    // languages, once per run.
    void refreshLanguage();

    // Grabs the desktop and shows the overlay over it; a desktop that cannot
    // be grabbed gets a message instead of an overlay.
    void openFromNavigation(int code) override;
    // Esc closes it while it shows, Space always.
    void hotKeyPressed(int key) override;
    // Whatever the last user selected is closed and forgotten.
    void signOut() override;

    // For tests and the bench.
    int state() const { return m_state; }
    int viewMode() const { return m_viewMode; }
    QRect selection() const { return m_selection; }
    QPoint startPoint() const { return m_startPoint; }
    QPoint endPoint() const { return m_endPoint; }
    const std::array<QRect, 8> &handleRects() const { return m_handleRects; }
    int hitHandle(const QPoint &point) const;
    QString shownText() const { return m_shownText; }
    CToolWgt *toolbar() const { return m_toolbar; }
    CTSubWidget *busyWindow() const { return m_busyWindow; }
    CTip *errorTip() const { return m_errorTip; }
    CTCopyTip *copyTip() const { return m_copyTip; }
    QTimer *busyTimer() { return &m_busyTimer; }
    // What the overlay shows over the selection: the translated picture, or
    // null while the captured content shows.
    QImage shownPicture() const { return m_shownPicture; }
    QPixmap desktopImage() const { return m_desktopImage; }
    // The pause between hiding the overlay and grabbing again on recapture,
    // so that the windows under it have repainted.
    void setRecaptureDelay(int ms) { m_recaptureDelayMs = ms; }

signals:
    void sigStopTranslation();
    void sigStateChanged(int state);
    void sigShowErrMsg(const QString &_msg);
    void sigShowRechargePointsWindow(const QString &_msg);
    // A translation request has been handed to the controller (bench, tests).
    void ocrRequestSent(quint64 number);
    // The reply to the latest request has arrived (bench, tests).
    void ocrReplyReceived(quint64 number);
    // A translated picture has been put over the selection (bench, tests).
    void translationShown(quint64 number);

public slots:
    void slot_close();
    void slotConform(int con);
    void slot_refreshCapture();
    void slot_copyText();
    void slot_startTranslation();
    void slot_changeCaptureScreenText(int _translate);
    void slot_comboBoxChanged();
    void slot_timeoutFunc();
    void slot_showErrCodeMsg(const QString &msg);
    void slot_showConformPointsWindow(const QString &msg);

protected:
    void closeEvent(QCloseEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
    void showEvent(QShowEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void changeEvent(QEvent *event) override;
    void focusInEvent(QFocusEvent *event) override;
    void focusOutEvent(QFocusEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;

private:
    bool grabDesktop();
    void showOverGrab();
    void refuseGrab();
    void setHandleCursor(int id);
    bool isInSelection(const QPoint &point) const;
    static QRect rectFromPoints(const QPoint &a, const QPoint &b);
    QPoint moveOffset() const;
    QRect resizedRect() const;
    // What selectionRect will give, without committing anything.
    QRect pendingRect() const;
    QRect selectionRect();
    void updateHandles();
    // The selection's area with its frame and handles, for partial repaints.
    QRect paintArea(const QRect &selection) const;
    void startOcrRequest();
    void sendOcrRequest(quint64 number, const QString &imageBase64, const QString &src, const QString &dst);
    void onOcrReplay(quint64 number, int code, const QString &msg, const ScreenShotData &result);
    void showTranslatedPicture(quint64 number, const QImage &picture, const ScreenShotData &result);
    void forgetSelection();
    void releaseBuffers();
    void placeErrorTip();

    int m_state = None;
    int m_handle = NoHandle;
    QPixmap m_desktopImage;
    QRect m_desktopGeometry;
    int m_desktopWidth = 0;
    int m_desktopHeight = 0;
    QPixmap m_selectionCopy;
    QPoint m_startPoint;
    QPoint m_endPoint;
    QPoint m_moveFrom;
    QPoint m_movePoint;
    QRect m_selection;
    std::array<QRect, 8> m_handleRects {};
    int m_viewMode = RequestView;
    bool m_translatePending = false;
    bool m_errorsEnabled = true;
    bool m_grabbed = false;
    DesktopPicture::Failure m_grabFailure = DesktopPicture::None;
    bool m_recapturing = false;
    int m_recaptureDelayMs = 150;
    QTimer m_busyTimer;
    QString m_shownText;
    QString m_resultImage;
    // The accepted reply of the current selection: the view switch reads its
    // texts (the controller's copy may come from an older request).
    ScreenShotData m_result;
    QImage m_shownPicture;
    // The translated picture of the accepted reply, for the view switch.
    QImage m_translatedPicture;
    // Numbers the requests; a reply, or an encoded picture, is taken only
    // while its number is the latest. Closing and recapturing move it on, so
    // whatever was in flight is dropped.
    quint64 m_requestNumber = 0;

    QClipboard *m_clipboard = nullptr;
    CToolWgt *m_toolbar = nullptr;
    CTip *m_errorTip = nullptr;
    CTCopyTip *m_copyTip = nullptr;
    CTSubWidget *m_busyWindow = nullptr;
};
