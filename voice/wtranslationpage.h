#pragma once

#include <QList>
#include <QWidget>

#include <memory>

class QCheckBox;
class WRadioBtn;

namespace Ui {
class WTranslationPageClass;
}

// The "Translation" tab: the translation type of the next interpretation,
// whether subtitles show the source line, and the colours of both lines.
// Every choice is stored at once; the subtitle options are announced through
// SubtitleOptionsNotifier so that an open interpretation window follows them.
class WTranslationPage : public QWidget
{
    Q_OBJECT

public:
    explicit WTranslationPage(QWidget *parent = nullptr);
    ~WTranslationPage() override;

public slots:
    void slot_tl_clicked();
    void slot_og_clicked();

protected:
    void changeEvent(QEvent *event) override;

private slots:
    void slot_tr1_changed(int state);
    void slot_tr2_changed(int state);
    void slot_tr3_changed(int state);
    void slot_sd1_changed(int state);
    void slot_sd2_changed(int state);

private:
    void restore();
    // Unchecks the other boxes of the group without running their handlers.
    static void uncheckOthers(const QList<QCheckBox *> &group, QCheckBox *checked);
    void chooseType(QCheckBox *box, int code);
    void chooseDisplay(QCheckBox *box, int code);
    // The code (1-based position) of the sender in the row, 0 when it is not in it.
    static int selectInRow(const QList<WRadioBtn *> &row, QObject *sender);

    std::unique_ptr<Ui::WTranslationPageClass> ui;
    QList<WRadioBtn *> m_tlButtons;
    QList<WRadioBtn *> m_ogButtons;
};
