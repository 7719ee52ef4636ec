#pragma once

#include <QDialog>

#include <memory>

class MaskWidget;
class QGraphicsBlurEffect;
class WPackPageUI;
class WScorePageUI;

namespace Ui {
class WRechargeMainUIClass;
}

// The recharge dialog: "Recharge Plan" (packages) and "Top-up Points", each
// paid by a QR code that is renewed while the dialog is on screen, and the
// "Recharging..." overlay while the service reports a payment in progress.
class WRechargeMainUI : public QDialog
{
    Q_OBJECT

public:
    static constexpr int kPointsSwitchMs = 400;
    static constexpr int kTabRequestMs = 600;
    static constexpr int kOverlayMs = 5000;

    explicit WRechargeMainUI(QWidget *parent = nullptr);
    ~WRechargeMainUI() override;

    // Opens at points or at packages; the caller runs exec() right after.
    void showPage(bool points);
    void stopRefresh();
    void setTab(bool packages);

    bool packagesShowing() const { return m_packagesShowing; }
    WPackPageUI *packPage() const;
    WScorePageUI *scorePage() const;
    MaskWidget *mask() const { return m_mask; }
    qreal blurRadius() const;
    // Tests: the overlay's bound.
    void setOverlayTimeout(int ms) { m_overlayMs = ms; }

public slots:
    void on_pb_pack_clicked();
    void on_pb_score_clicked();
    void on_pb_close_clicked();
    void slot_taskStaus(int status);

protected:
    void paintEvent(QPaintEvent *event) override;
    void showEvent(QShowEvent *event) override;
    void hideEvent(QHideEvent *event) override;

private:
    void hideOverlay();
    int currentRefreshIndex() const;

    std::unique_ptr<Ui::WRechargeMainUIClass> ui;
    MaskWidget *m_mask = nullptr;
    QGraphicsBlurEffect *m_blur = nullptr;
    bool m_packagesShowing = true;
    int m_openIndex = 0;
    int m_overlayMs = kOverlayMs;
};
