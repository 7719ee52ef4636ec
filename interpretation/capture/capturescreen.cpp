/*
 * Covers the desktop with a picture of itself, lets the user drag, move and resize a selection on
 * it, and has that selection translated in place. The mouse handlers only record points and set
 * m_state; the next paint settles the selection, cuts out its pixels and, if a translation is
 * pending, starts the request. Encoding and decoding run on workers, and m_requestNumber ties each
 * result to its request so that late ones are dropped. Closing hides the overlay and drops its
 * pictures, while the object stays for the next opening.
 */
#include "capturescreen.h"

#include "accountrequests.h"
#include "capturecodec.h"
#include "conformpointsdlg.h"
#include "ctcopytip.h"
#include "ctip.h"
#include "ctoolwgt.h"
#include "ctsubwidget.h"
#include "desktopgrabber.h"
#include "freedmemory.h"
#include "hotkeytype.h"
#include "navig_type.h"
#include "navigator.h"
#include "windowflagspolicy.h"
#include "wtip.h"

#include <QClipboard>
#include <QCloseEvent>
#include <QFutureWatcher>
#include <QGuiApplication>
#include <QMimeData>
#include <QPainter>
#include <QPointer>
#include <QScreen>
#include <QtConcurrent>

namespace {

// The longest time the busy window covers the selection. When it runs out, only that window goes;
// the request itself goes on.
constexpr int kBusyIntervalMs = 10000;
// The side of a handle in pixels. updateHandles shifts each square by 3, half of this, to centre
// it, so the two change together. The handles must also stay within kPaintMargin, or repaints
// leave traces of them.
constexpr int kHandleSize = 6;
// Frame and handles reach this far outside the selection.
constexpr int kPaintMargin = 6;

} // namespace

CaptureScreen::CaptureScreen(QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("CaptureScreenClass"));
    setMouseTracking(true);
    setWindowFlags(WindowFlagsPolicy::frameless() | Qt::WindowStaysOnTopHint);
    // Every paint covers its area with the desktop picture.
    setAttribute(Qt::WA_OpaquePaintEvent);
    // Without a focus policy the overlay would not get the Escape key in keyPressEvent.
    setFocusPolicy(Qt::StrongFocus);

    m_busyTimer.setInterval(kBusyIntervalMs);
    m_clipboard = QGuiApplication::clipboard();

    m_toolbar = new CToolWgt(this);
    m_toolbar->hide();
    m_errorTip = new CTip(this);
    // Created without a parent, as is the busy window, so both are windows of their own placed in
    // global coordinates. The destructor has to delete them.
    m_copyTip = new CTCopyTip;
    m_copyTip->setText(tr("Already copied"));
    m_copyTip->resize(100, 60);
    m_busyWindow = new CTSubWidget;
    m_busyWindow->hide();

    connect(m_toolbar, &CToolWgt::sig_close, this, &CaptureScreen::slot_close);
    connect(m_toolbar, &CToolWgt::sig_refresh, this, &CaptureScreen::slot_refreshCapture);
    connect(m_toolbar, &CToolWgt::sig_copy, this, &CaptureScreen::slot_copyText);
    connect(m_toolbar, &CToolWgt::sig_startTranslate, this, &CaptureScreen::slot_startTranslation);
    connect(m_toolbar, &CToolWgt::sig_btnChangeTextClicked, this, &CaptureScreen::slot_changeCaptureScreenText);
    connect(m_toolbar, &CToolWgt::sig_dstComboBoxChanged, this, &CaptureScreen::slot_comboBoxChanged);
    connect(m_toolbar, &CToolWgt::sig_srcComboBoxChanged, this, &CaptureScreen::slot_comboBoxChanged);
    connect(&m_busyTimer, &QTimer::timeout, this, &CaptureScreen::slot_timeoutFunc);
    connect(this, &CaptureScreen::sigShowErrMsg, this, &CaptureScreen::slot_showErrCodeMsg);
    // Queued: the modal question runs after the reply's dispatch has ended,
    // not inside it.
    connect(this, &CaptureScreen::sigShowRechargePointsWindow, this, &CaptureScreen::slot_showConformPointsWindow,
            Qt::QueuedConnection);
    connect(this, &CaptureScreen::sigStopTranslation, m_toolbar, &CToolWgt::slot_btnEnable);
    connect(this, &CaptureScreen::sigStateChanged, m_toolbar, &CToolWgt::slot_stateChanged);
}

CaptureScreen::~CaptureScreen()
{
    delete m_copyTip;
    delete m_busyWindow;
}

void CaptureScreen::refreshLanguage()
{
    m_toolbar->loadLanguageLists();
}

void CaptureScreen::openFromNavigation(int code)
{
    Q_UNUSED(code)
    if (isVisible()) {
        raise();
        return;
    }
    // Reads the language lists before the toolbar can appear, then takes the picture and shows the
    // overlay in one step.
    refreshLanguage();
    showOverGrab();
}

void CaptureScreen::hotKeyPressed(int key)
{
    if (key == HotKey_Esc && !isVisible())
        return;
    if (key == HotKey_Esc || key == HotKey_Space)
        close();
}

void CaptureScreen::signOut()
{
    close();
}

// ---- The desktop picture ----

bool CaptureScreen::grabDesktop()
{
    const DesktopPicture picture = DesktopGrabber::instance()->grab();
    if (!picture.isValid()) {
        qWarning("Screen capture refused: %s", qPrintable(picture.detail));
        // The old picture and its size go too, so that a failed grab cannot leave an earlier
        // desktop on show.
        m_desktopImage = QPixmap();
        m_desktopWidth = m_desktopHeight = 0;
        // An invalid picture may come without a reason. It is then counted as a failed grab, so
        // that refuseGrab always has a failure to report.
        m_grabFailure = picture.failure == DesktopPicture::None ? DesktopPicture::GrabFailed : picture.failure;
        return false;
    }
    m_desktopImage = picture.pixmap;
    m_desktopGeometry = picture.geometry;
    m_desktopWidth = m_desktopImage.width();
    m_desktopHeight = m_desktopImage.height();
    return true;
}

void CaptureScreen::showOverGrab()
{
    // Taken while the overlay is still hidden, since otherwise the overlay would be part of its
    // own picture.
    if (!grabDesktop()) {
        refuseGrab();
        return;
    }
    // Tells showEvent that the picture is fresh. Without the flag it would grab a second time, now
    // while the overlay is being shown.
    m_grabbed = true;
    // The geometry is that of the whole picture, which may span several screens.
    setGeometry(m_desktopGeometry);
    // Full-screen state covers one screen: only where that is the whole picture.
    const QList<QScreen *> screens = QGuiApplication::screens();
    if (screens.size() == 1 && screens.front()->geometry() == m_desktopGeometry)
        showFullScreen();
    else
        show();
    raise();
    activateWindow();
}

void CaptureScreen::refuseGrab()
{
    // A black or empty overlay would look like a frozen desktop: say why instead.
    const QString text = m_grabFailure == DesktopPicture::NotAllowed
        ? tr("This desktop session does not allow screen capture (for example Wayland)")
        : tr("The screen could not be captured");
    WTip::showMessage(nullptr, text);
    // Nothing was opened, so the entry that was marked for it is cleared again.
    Navigator::instance()->setNavigationChecked(false, Navig_ScreenShot);
}

void CaptureScreen::showEvent(QShowEvent *event)
{
    // Shown by other means than showOverGrab: the picture is taken here.
    if (!m_grabbed) {
        if (grabDesktop()) {
            setGeometry(m_desktopGeometry);
        } else {
            // Put off until the show has finished, because hiding the window from inside its own
            // show event would interfere with the showing still under way.
            QTimer::singleShot(0, this, [this] {
                hide();
                refuseGrab();
            });
        }
    }
    // The flag holds for one showing only; the next one needs a new picture unless showOverGrab
    // takes it first.
    m_grabbed = false;
    QWidget::showEvent(event);
}

// ---- Geometry of the selection ----

QRect CaptureScreen::rectFromPoints(const QPoint &a, const QPoint &b)
{
    const int width = qAbs(a.x() - b.x());
    const int height = qAbs(a.y() - b.y());
    // The larger coordinates count as just past the rectangle: (10, 10) and (50, 30) give 40 x 20
    // at (10, 10), whose right() is 49. Equal coordinates give a size of 1, so a click without a
    // drag still selects one pixel and never an empty area.
    return QRect(qMin(a.x(), b.x()), qMin(a.y(), b.y()), width == 0 ? 1 : width, height == 0 ? 1 : height);
}

int CaptureScreen::hitHandle(const QPoint &point) const
{
    // The first match wins, which matters on a small selection where the handles overlap. The ids
    // start at 1, so id - 1 is the index into m_handleRects, and updateHandles has to fill that
    // array in the order of the ids.
    static const int order[] = { TopLeft, TopEdge, TopRight, RightEdge, BottomRight, BottomEdge, BottomLeft, LeftEdge };
    for (int id : order) {
        if (m_handleRects[id - 1].contains(point))
            return id;
    }
    return NoHandle;
}

void CaptureScreen::setHandleCursor(int id)
{
    switch (id) {
    case TopLeft:
    case BottomRight:
        setCursor(Qt::SizeFDiagCursor);
        break;
    case TopRight:
    case BottomLeft:
        setCursor(Qt::SizeBDiagCursor);
        break;
    case LeftEdge:
    case RightEdge:
        setCursor(Qt::SizeHorCursor);
        break;
    case TopEdge:
    case BottomEdge:
        setCursor(Qt::SizeVerCursor);
        break;
    default:
        setCursor(Qt::ArrowCursor);
        break;
    }
}

bool CaptureScreen::isInSelection(const QPoint &point) const
{
    // Tests the points of the last settled selection. During a drag they still hold the place
    // where it began, because selectionRect moves them only once the button is released.
    return m_state != None && rectFromPoints(m_startPoint, m_endPoint).contains(point);
}

// The corners are the selection's top-left and the point just past its
// bottom-right, so that rectFromPoints gives the selection back unchanged.
QPoint CaptureScreen::moveOffset() const
{
    // The whole way from the press to the current position, not the step since the last event, so
    // rounding or skipped events cannot add up.
    int dx = m_movePoint.x() - m_moveFrom.x();
    int dy = m_movePoint.y() - m_moveFrom.y();
    const QRect r = rectFromPoints(m_startPoint, m_endPoint);
    if (r.left() + dx < 0)
        dx = -r.left();
    if (r.top() + dy < 0)
        dy = -r.top();
    // The selection stays inside the picture: its last column and row may
    // reach the picture's last ones, not one beyond.
    if (r.right() + dx > m_desktopWidth - 1)
        dx = m_desktopWidth - 1 - r.right();
    if (r.bottom() + dy > m_desktopHeight - 1)
        dy = m_desktopHeight - 1 - r.bottom();
    // With a picture 1920 wide and a selection from 100 to 299, a drag of 1700 to the right is cut
    // to 1919 - 299 = 1620, which leaves the selection in the last 200 columns.
    return QPoint(dx, dy);
}

QRect CaptureScreen::resizedRect() const
{
    // The side or corner opposite the handle stays fixed. Dragging past it turns the selection
    // over: with a left edge at 100 and a width of 200, pulling the left edge to 350 gives a
    // rectangle from 300 with a width of 50.
    const QRect r = rectFromPoints(m_startPoint, m_endPoint);
    const QPoint p = m_movePoint;
    const int left = r.left();
    const int top = r.top();
    // The position just past the edge and not r.right(), because rectFromPoints leaves the larger
    // coordinate out. With r.right() each resize would lose a column.
    const int pastRight = r.left() + r.width();
    const int pastBottom = r.top() + r.height();
    switch (m_handle) {
    case TopLeft:
        return rectFromPoints(QPoint(pastRight, pastBottom), p);
    case TopRight:
        return rectFromPoints(QPoint(left, pastBottom), p);
    case BottomLeft:
        return rectFromPoints(QPoint(pastRight, top), p);
    case BottomRight:
        return rectFromPoints(QPoint(left, top), p);
    case LeftEdge:
        return rectFromPoints(QPoint(p.x(), top), QPoint(pastRight, pastBottom));
    case TopEdge:
        return rectFromPoints(QPoint(left, p.y()), QPoint(pastRight, pastBottom));
    case RightEdge:
        return rectFromPoints(QPoint(left, top), QPoint(p.x(), pastBottom));
    case BottomEdge:
        return rectFromPoints(QPoint(left, top), QPoint(pastRight, p.y()));
    default:
        return r;
    }
}

QRect CaptureScreen::pendingRect() const
{
    // Works out the rectangle without changing any state, so the mouse handlers can ask for it
    // before the paint does. None and Settled give an empty rectangle; for a settled selection,
    // m_selection holds the answer.
    switch (m_state) {
    case Selecting:
    case Selected:
        return rectFromPoints(m_startPoint, m_endPoint);
    case Moving:
    case Moved: {
        const QPoint offset = moveOffset();
        return rectFromPoints(m_startPoint + offset, m_endPoint + offset);
    }
    case Resizing:
    case Resized:
        return resizedRect();
    default:
        return QRect();
    }
}

QRect CaptureScreen::selectionRect()
{
    // Taken before the points change below, since it is computed from them.
    const QRect rect = pendingRect();
    // Only a finished move is written into the points. Doing so while the state is still Moving
    // would add the same offset again with each paint. Clearing both move points leaves an offset
    // of zero for the next use.
    if (m_state == Moved) {
        const QPoint offset = moveOffset();
        m_startPoint += offset;
        m_endPoint += offset;
        m_moveFrom = m_movePoint = QPoint(0, 0);
    } else if (m_state == Resized) {
        // Stores the turned or shrunken result as top-left and the point just past bottom-right,
        // from which rectFromPoints gives the same rectangle back.
        m_startPoint = rect.topLeft();
        m_endPoint = rect.topLeft() + QPoint(rect.width(), rect.height());
    }
    // Once settled, later paints reuse m_selection and its copy and do not cut the picture again.
    // Selecting, Moving and Resizing stay as they are until the button is released.
    if (m_state == Selected || m_state == Moved || m_state == Resized)
        m_state = Settled;
    return rect;
}

void CaptureScreen::updateHandles()
{
    const QRect s = m_selection;
    // Taken from the last column and row inside: a selection from 100 to 299 has its middle at
    // 199.
    const int xm = (s.left() + s.right()) / 2;
    const int ym = (s.top() + s.bottom()) / 2;
    // The order has to follow the handle ids, corners first and then left, top, right and bottom,
    // because hitHandle looks a square up by id - 1.
    const QPoint points[8]
        = { s.topLeft(),          s.topRight(),        s.bottomLeft(),        s.bottomRight(),
            QPoint(s.left(), ym), QPoint(xm, s.top()), QPoint(s.right(), ym), QPoint(xm, s.bottom()) };
    for (int i = 0; i < 8; ++i)
        m_handleRects[i] = QRect(points[i] - QPoint(3, 3), QSize(kHandleSize, kHandleSize));
}

QRect CaptureScreen::paintArea(const QRect &selection) const
{
    return selection.adjusted(-kPaintMargin, -kPaintMargin, kPaintMargin, kPaintMargin);
}

// ---- Painting ----

void CaptureScreen::paintEvent(QPaintEvent *event)
{
    Q_UNUSED(event)
    QPainter painter(this);
    const QRect area(0, 0, m_desktopWidth, m_desktopHeight);
    if (m_desktopImage.isNull()) {
        // The widget is marked as painting opaquely, so Qt clears nothing beforehand. Without a
        // picture the area still has to be filled.
        painter.fillRect(rect(), Qt::black);
        return;
    }
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.drawPixmap(0, 0, m_desktopImage);
    // Dims the whole picture. The selection stands out because its untouched pixels are drawn over
    // this again below.
    painter.fillRect(area, QColor(0, 0, 0, 120));

    // Relies on the order of the states: the ones in which the selection may change lie between
    // Selecting and Resized, with None and Settled outside. A new state has to be placed
    // accordingly.
    const bool changing = m_state >= Selecting && m_state <= Resized;
    if (changing) {
        m_selection = selectionRect();
        // Cut from the desktop picture and not from the screen, so the dimming, the frame and the
        // handles are not in what is sent for translation.
        m_selectionCopy = m_desktopImage.copy(m_selection);
    }
    if (changing || m_state == Settled) {
        painter.drawPixmap(m_selection.topLeft(), m_selectionCopy);
        if (!m_shownPicture.isNull())
            painter.drawImage(m_selection.topLeft(), m_shownPicture);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(QPen(QColor(0, 180, 255), 2, Qt::SolidLine, Qt::SquareCap, Qt::BevelJoin));
        painter.setBrush(Qt::NoBrush);
        painter.drawRect(m_selection);
        if (changing)
            updateHandles();
        for (const QRect &square : m_handleRects)
            painter.fillRect(square, QColor(0, 174, 255));
    }

    // The request starts from the paint because only here are the selection and its copy sure to
    // match. selectionRect may have settled the state a few lines above, so one paint can do both.
    if (m_state != None && m_translatePending && m_state == Settled) {
        QPixmap backdrop = m_selectionCopy;
        // The backdrop repeats what the selection shows at this moment, an earlier translation
        // included. The inner block ends the second painter before the pixmap is handed on.
        if (!m_shownPicture.isNull()) {
            QPainter over(&backdrop);
            over.drawImage(0, 0, m_shownPicture);
        }
        m_busyWindow->setBackdrop(backdrop);
        m_busyWindow->resize(m_selection.size());
        m_busyWindow->move(mapToGlobal(m_selection.topLeft()));
        m_busyWindow->show();
        m_busyWindow->raise();
        m_busyTimer.start(kBusyIntervalMs);
        // Cleared before the request starts, so that the next paint does not send it again.
        m_translatePending = false;
        startOcrRequest();
    }
}

void CaptureScreen::focusInEvent(QFocusEvent *event)
{
    QWidget::focusInEvent(event);
    update();
}

void CaptureScreen::focusOutEvent(QFocusEvent *event)
{
    QWidget::focusOutEvent(event);
    update();
}

// ---- The mouse ----

void CaptureScreen::mousePressEvent(QMouseEvent *event)
{
    const QPoint pos = event->pos();
    m_handle = hitHandle(pos);
    if (event->button() != Qt::LeftButton)
        return;
    // Only the first press starts a new selection. Once there is one, a press can resize or move
    // it, and the toolbar's refresh is the way to begin again.
    if (m_state == None) {
        m_state = Selecting;
        m_startPoint = m_endPoint = pos;
        return;
    }
    // Handles come before the inside, because each reaches 3 pixels into the selection and would
    // otherwise start a move there.
    if (m_handle != NoHandle) {
        m_state = Resizing;
        setHandleCursor(m_handle);
    } else if (isInSelection(pos)) {
        m_state = Moving;
    } else {
        // Outside the selection nothing starts: only recapture begins anew.
        return;
    }
    // Both points start equal, so a press without a move gives an offset of zero.
    m_moveFrom = m_movePoint = pos;
}

void CaptureScreen::mouseMoveEvent(QMouseEvent *event)
{
    const QPoint pos = event->pos();
    if (m_state == Selecting) {
        m_endPoint = pos;
        // Repaints the old place and the new one, each with its margin. Repainting only the new
        // rectangle would leave parts of the old frame behind when the selection shrinks.
        update(paintArea(m_selection).united(paintArea(pendingRect())));
    } else if (m_state == Moving || m_state == Resizing) {
        // The captured content comes back where a translation was shown.
        m_shownPicture = QImage();
        m_toolbar->hide();
        m_movePoint = pos;
        update(paintArea(m_selection).united(paintArea(pendingRect())));
        // While resizing, the cursor keeps the shape chosen at the press, even if the pointer runs
        // over another handle.
        if (m_state == Resizing)
            return;
    }
    const int id = hitHandle(pos);
    if (id != NoHandle)
        setHandleCursor(id);
    else if (isInSelection(pos))
        setCursor(Qt::SizeAllCursor);
    else if (m_state != Moving)
        setCursor(Qt::ArrowCursor);
}

void CaptureScreen::mouseReleaseEvent(QMouseEvent *event)
{
    const QPoint pos = event->pos();
    if (m_state == Selecting) {
        m_state = Selected;
        m_endPoint = pos;
    } else if (m_state == Moving || m_state == Resizing) {
        m_state = m_state == Moving ? Moved : Resized;
        m_movePoint = pos;
        emit sigStateChanged(1);
    }
    // The toolbar goes under the selection that the coming paint settles.
    const bool changed = m_state == Selected || m_state == Moved || m_state == Resized;
    // m_selection still holds the last painted rectangle here, so after a change the toolbar is
    // placed by the pending one.
    const QRect anchor = changed ? pendingRect() : m_selection;
    update(paintArea(m_selection).united(paintArea(anchor)));

    // The result kept so far may belong to another selection, so the next translation has to be a
    // new request and not a switch of view.
    m_viewMode = RequestView;
    // Two pixels below the selection: with a top of 100 and a height of 50 the toolbar starts at y
    // = 152.
    m_toolbar->move(anchor.left(), anchor.top() + anchor.height() + 2);
    m_toolbar->show();
    m_toolbar->raise();
}

void CaptureScreen::keyPressEvent(QKeyEvent *event)
{
    // Also where no desktop-wide key watch runs.
    if (event->key() == Qt::Key_Escape) {
        close();
        return;
    }
    QWidget::keyPressEvent(event);
}

// ---- Translation ----

void CaptureScreen::startOcrRequest()
{
    if (m_selectionCopy.isNull())
        return;
    // Both languages are read now and travel with the request. A change in the toolbar during the
    // encoding does not mix with it.
    const QString target = m_toolbar->targetLanguage();
    const QString source = m_toolbar->sourceLanguage();

    if (m_viewMode == RequestView) {
        // Raising the number makes earlier requests stale at once, whether they are still being
        // encoded, on their way or being decoded.
        const quint64 number = ++m_requestNumber;
        m_shownText.clear();
        m_resultImage.clear();
        m_result = ScreenShotData();
        m_translatedPicture = QImage();
        // PNG of a large selection takes longer than a frame: on a worker.
        const QImage image = m_selectionCopy.toImage();
        // Its finished signal brings the text back to the overlay's thread, where the number is
        // compared again, because a newer request or a close may have come meanwhile.
        auto *watcher = new QFutureWatcher<QString>(this);
        connect(watcher, &QFutureWatcherBase::finished, this, [this, watcher, number, source, target] {
            const QString base64 = watcher->result();
            watcher->deleteLater();
            if (number != m_requestNumber || base64.isEmpty())
                return;
            sendOcrRequest(number, base64, source, target);
        });
        watcher->setFuture(QtConcurrent::run(&CaptureCodec::encodePng, image));
        return;
    }

    // A switch of view: no request.
    m_shownText = m_viewMode == SourceView ? m_result.srcAll : m_result.dstAll;
    // Outside the translated view no picture is laid over the selection, so the captured content
    // shows through.
    m_shownPicture = m_viewMode == TranslatedView ? m_translatedPicture : QImage();
    m_busyWindow->hide();
    update(paintArea(m_selection));
    emit sigStopTranslation();
}

void CaptureScreen::sendOcrRequest(quint64 number, const QString &imageBase64, const QString &src, const QString &dst)
{
    // The reply may come after the overlay has been deleted. The guarded pointer is then null and
    // the reply is dropped.
    QPointer<CaptureScreen> self(this);
    AccountRequests::instance()->ocrTranslate(imageBase64, src, dst,
                                              [self, number](int code, const QString &msg, const ScreenShotData &data) {
                                                  if (self)
                                                      self->onOcrReplay(number, code, msg, data);
                                              });
    emit ocrRequestSent(number);
}

void CaptureScreen::onOcrReplay(quint64 number, int code, const QString &msg, const ScreenShotData &result)
{
    // Only the latest request of this opening may paint or speak.
    if (number != m_requestNumber || !isVisible())
        return;
    emit ocrReplyReceived(number);
    if (code == 200) {
        // Decoding runs on a worker like the encoding. The user may close or recapture in the
        // meantime, so number and visibility are checked a second time when it ends.
        auto *watcher = new QFutureWatcher<QImage>(this);
        connect(watcher, &QFutureWatcherBase::finished, this, [this, watcher, number, result] {
            const QImage picture = watcher->result();
            watcher->deleteLater();
            if (number == m_requestNumber && isVisible())
                showTranslatedPicture(number, picture, result);
        });
        watcher->setFuture(QtConcurrent::run(&CaptureCodec::decodePicture, result.imageBase64));
        return;
    }
    m_result = ScreenShotData();
    // This code takes its message to the question window and not to the error tip. With an empty
    // message neither appears.
    if (code == 30001) {
        if (!msg.isEmpty())
            emit sigShowRechargePointsWindow(msg);
    } else {
        emit sigShowErrMsg(msg);
    }
    emit sigStopTranslation();
}

void CaptureScreen::showTranslatedPicture(quint64 number, const QImage &picture, const ScreenShotData &result)
{
    // The picture is drawn at the selection's top-left without scaling, so its size has to match
    // exactly: for a selection of 200 x 100, one of 400 x 200 is refused.
    if (picture.isNull() || picture.size() != m_selection.size()) {
        // Painted anywhere, it would cover other content than it translates.
        emit sigShowErrMsg(tr("The translated picture could not be shown"));
        emit sigStopTranslation();
        return;
    }
    // Kept whole, so that startOcrRequest can later switch between source and translation without
    // asking the server again.
    m_result = result;
    m_shownText = result.dstAll;
    m_resultImage = result.imageBase64;
    m_translatedPicture = picture;
    m_shownPicture = picture;
    m_busyWindow->hide();
    m_busyTimer.stop();
    update(paintArea(m_selection));
    emit translationShown(number);
    emit sigStopTranslation();
}

// ---- Slots ----

void CaptureScreen::slot_close()
{
    // While an error is being shown, the toolbar's close button does nothing, so the message is
    // not taken away with the overlay.
    if (m_errorTip->isVisible())
        return;
    close();
}

void CaptureScreen::slotConform(int con)
{
    Q_UNUSED(con)
    close();
}

void CaptureScreen::slot_refreshCapture()
{
    m_toolbar->hide();
    m_busyTimer.stop();
    m_busyWindow->hide();
    forgetSelection();
    emit sigStateChanged(-1);
    // Hidden and not closed, because closeEvent would clear the error and recapture flags and mark
    // the navigation entry as off.
    hide();
    // closeEvent clears this flag. If the overlay is closed during the delay, the timer below
    // finds it unset and does not bring the overlay back.
    m_recapturing = true;
    // The windows under the overlay repaint before the new picture is taken.
    QTimer::singleShot(m_recaptureDelayMs, this, [this] {
        if (!m_recapturing)
            return;
        m_recapturing = false;
        showOverGrab();
    });
}

void CaptureScreen::slot_copyText()
{
    if (m_clipboard->mimeData() && m_clipboard->mimeData()->hasText())
        m_clipboard->clear();
    // The text of the current view: startOcrRequest sets it to the source or the translation, and
    // it is empty until a result has come.
    m_clipboard->setText(m_shownText);
    m_copyTip->hide();
    m_copyTip->move(mapToGlobal(m_selection.topLeft() + QPoint(m_selection.width() / 2, m_selection.height() / 2)));
    m_copyTip->show();
    m_copyTip->raise();
}

void CaptureScreen::slot_startTranslation()
{
    // Sends nothing by itself. The flag is picked up by paintEvent, so the update below is what
    // gets the request going.
    m_translatePending = true;
    // Errors may show from the first translation the user starts until the overlay closes; before
    // that slot_showErrCodeMsg drops them.
    m_errorsEnabled = true;
    update(paintArea(m_selection));
}

void CaptureScreen::slot_changeCaptureScreenText(int _translate)
{
    // Only noted here. It takes effect when startOcrRequest next runs, which needs a pending
    // translation and a paint.
    m_viewMode = _translate;
}

void CaptureScreen::slot_comboBoxChanged()
{
    m_translatePending = true;
    // The kept result was made with the former languages, so a new request is needed and not a
    // switch of view.
    m_viewMode = RequestView;
    update(paintArea(m_selection));
}

void CaptureScreen::slot_timeoutFunc()
{
    // The request number stays as it is, so a reply that comes after this is still accepted and
    // painted.
    if (m_busyWindow->isVisible())
        m_busyWindow->hide();
}

void CaptureScreen::placeErrorTip()
{
    // Without a selection the tip is centred on the whole overlay.
    const QRect over = m_state == None || m_selection.isEmpty() ? rect() : m_selection;
    QPoint topLeft = mapToGlobal(over.center()) - QPoint(m_errorTip->width() / 2, m_errorTip->height() / 2);
    const QRect bounds = isVisible() ? geometry() : QRect();
    if (bounds.isValid()) {
        // Keeps the tip within the overlay. With bounds from 0 to 1919 and a tip 300 wide centred
        // at 1900, the left edge of 1750 is pulled back to 1619.
        topLeft.setX(qBound(bounds.left(), topLeft.x(), bounds.right() - m_errorTip->width()));
        topLeft.setY(qBound(bounds.top(), topLeft.y(), bounds.bottom() - m_errorTip->height()));
    }
    m_errorTip->move(topLeft);
}

void CaptureScreen::slot_showErrCodeMsg(const QString &msg)
{
    if (!m_errorsEnabled)
        return;
    m_errorTip->setText(msg.isEmpty() ? tr("The server is abnormal,please contact the administrator") : msg);
    placeErrorTip();
    if (m_errorTip->isHidden())
        m_errorTip->show();
    m_errorTip->raise();
}

void CaptureScreen::slot_showConformPointsWindow(const QString &msg)
{
    // The signal is queued, so the overlay may have been closed before this runs; the question
    // would then have nothing to belong to.
    if (!isVisible())
        return;
    ConformPointsDlg::ask(this, msg);
    // The overlay closes after the question however it was answered, as the result of ask is not
    // used.
    slotConform(0);
}

// ---- Closing ----

void CaptureScreen::forgetSelection()
{
    // Shared by recapture and closing. With the state back at None, the next press starts a new
    // selection and paints ignore the old rectangle.
    m_state = None;
    m_handle = NoHandle;
    m_translatePending = false;
    m_viewMode = RequestView;
    m_handleRects = {};
    m_shownPicture = QImage();
    m_translatedPicture = QImage();
    m_selectionCopy = QPixmap();
    // Whatever is still in flight belongs to the selection just forgotten.
    ++m_requestNumber;
}

void CaptureScreen::closeEvent(QCloseEvent *event)
{
    // The overlay lives as long as the program: closing only hides it.
    event->ignore();
    // Comes first, so that results still on their way are stale before the pictures are dropped.
    forgetSelection();
    m_errorsEnabled = false;
    m_recapturing = false;
    m_toolbar->hide();
    m_busyTimer.stop();
    if (m_busyWindow->isVisible())
        m_busyWindow->hide();
    hide();
    // The picture of the desktop, and whatever was made of it, is kept no
    // longer than the overlay shows.
    m_desktopImage = QPixmap();
    m_desktopWidth = m_desktopHeight = 0;
    m_result = ScreenShotData();
    m_resultImage.clear();
    m_shownText.clear();
    m_busyWindow->setBackdrop(QPixmap());
    setCursor(Qt::ArrowCursor);
    // Reached by each way of closing, be it a key, the toolbar or signing out, so the floating
    // window's mark does not stay on.
    Navigator::instance()->setNavigationChecked(false, Navig_ScreenShot);
    // Out of the close's own dispatch, which still uses the native window.
    QTimer::singleShot(0, this, &CaptureScreen::releaseBuffers);
}

void CaptureScreen::releaseBuffers()
{
    // The overlay may have been opened again before the timer fired; destroying its native window
    // now would take it off the screen.
    if (isVisible())
        return;
    // Hidden, the native windows keep their screen-sized buffers (X shared
    // memory); the next showing makes them anew.
    destroy();
    m_busyWindow->releaseWindow();
    FreedMemory::release();
}

void CaptureScreen::changeEvent(QEvent *event)
{
    // This text was set once in the constructor, so it has to be translated again. The overlay's
    // other messages call tr when they are shown.
    if (event->type() == QEvent::LanguageChange)
        m_copyTip->setText(tr("Already copied"));
    QWidget::changeEvent(event);
}
