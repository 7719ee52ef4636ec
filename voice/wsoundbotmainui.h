#pragma once

#include <QList>
#include <QPointer>
#include <QWidget>

#include <memory>

class WNavbarButton;

namespace Ui {
class WSoundBotMainUiClass;
}

// The "Voice AI" settings: five tabs in a column (sound sources, translation
// options, voice library, my voices, translation history) beside the page
// of the marked tab. The pages do their own work; the shell picks the page
// and says when one reloads.
class WSoundBotMainUi : public QWidget
{
    Q_OBJECT

public:
    enum Tab { SourceTab = 0, TranslationTab, VoiceLibraryTab, MyVoiceTab, HistoryTab };

    explicit WSoundBotMainUi(QWidget *parent = nullptr);
    ~WSoundBotMainUi() override;

    // A SettingPageType: 1 the translation options, 2 the voice library
    // (reloaded); any other value changes nothing.
    Q_INVOKABLE void setCurrentTab(int page);
    // Opened from the "Voice AI" card: always on Sound Source.
    Q_INVOKABLE void refresh();

    int currentIndex() const;
    // The history page another feature provides; null when none is registered.
    // Built when its tab is first shown or it is asked for.
    QWidget *historyPage();

signals:
    void sig_soundBack();

public slots:
    void on_pb_sound_page1_clicked();
    void on_pb_sound_page2_clicked();
    void on_pb_sound_page3_clicked();
    void on_pb_sound_page4_clicked();
    void on_pb_sound_page5_clicked();
    void slot_sound_back();

protected:
    void changeEvent(QEvent *event) override;

private:
    void applyTabTypes();
    void markTab(int tab);

    std::unique_ptr<Ui::WSoundBotMainUiClass> ui;
    QList<WNavbarButton *> m_tabs;
    QPointer<QWidget> m_history;
    bool m_historyBuilt = false;
};
