#pragma once

#include <QWidget>

#include <memory>

namespace Ui {
class WRobotPageClass;
}

// The "AI Setting" page: a card for Chat AI and one for Voice AI, each with
// its "Setup" link; a card is drawn highlighted while its feature switch in
// the settings is on.
class WRobotPage : public QWidget
{
    Q_OBJECT

public:
    explicit WRobotPage(QWidget *parent = nullptr);
    ~WRobotPage() override;

    // Reads both switches again and redraws the cards.
    void refresh();

signals:
    // true: Chat AI, false: Voice AI.
    void sig_robot_clicked(bool chat);

public slots:
    void on_pb_robot_setting_clicked();
    void on_pb_sound_set_clicked();

protected:
    void changeEvent(QEvent *event) override;

private:
    void retranslate();

    std::unique_ptr<Ui::WRobotPageClass> ui;
    bool m_chatOn = true;
    bool m_soundOn = true;
};
