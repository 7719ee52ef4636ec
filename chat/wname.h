#pragma once

#include <QDialog>
#include <QString>

#include <memory>

namespace Ui {
class SaveChatHistory;
}

// The save dialog of the chat window: asks for the chat's name. Without a
// window type it is drawn inside its parent, as a panel over the chat.
class WName : public QDialog
{
    Q_OBJECT

public:
    explicit WName(QWidget *parent = nullptr);
    ~WName() override;

    bool isConfirmed() const { return m_confirmed; }
    QString chatName() const { return m_chatName; }

public slots:
    void confirmName();

protected:
    void paintEvent(QPaintEvent *event) override;
    void changeEvent(QEvent *event) override;
    void showEvent(QShowEvent *event) override;

private:
    std::unique_ptr<Ui::SaveChatHistory> ui;
    bool m_confirmed = false;
    QString m_chatName;
};
