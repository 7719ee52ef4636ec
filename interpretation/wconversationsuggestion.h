#pragma once

#include "featurewindow.h"
#include "shellwindow.h"

#include <memory>

namespace Ui {
class ConversationSuggestion;
}

// The "AI Conversation Assistant": streams in the replies the service
// suggests while an interpretation runs. Created once, hidden; closing hides
// it and tells the interpretation window.
class WConversationSuggestion
    : public FeatureWindow
    , public ShellWindow
{
    Q_OBJECT

public:
    explicit WConversationSuggestion(QWidget *parent = nullptr);
    ~WConversationSuggestion() override;

    void clearText();
    void setFontSize(int size);
    int fontSize() const { return m_fontSize; }
    QString text() const;

    // A piece of a suggestion (type 0) or its end (type 1).
    void onGuideReceived(const QString &message, int type);

    void signOut() override;

signals:
    void showStateChanged();

public slots:
    void closeCBtnClicked();
    void on_pb_lock_clicked();

protected:
    void retranslate() override;
    QRegion paintedShape() const override;
    void closeEvent(QCloseEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    void onTextChanged();
    void setPlaceholder();

    std::unique_ptr<Ui::ConversationSuggestion> ui;
    int m_fontSize = 12;
    bool m_messageFinished = false;
    bool m_fontSizeSet = false;
};
