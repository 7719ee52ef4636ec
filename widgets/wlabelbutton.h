#pragma once

#include <QPushButton>

// A text tag carrying an id (the bot-type filter); the selected tag is white
// text on the brand gradient. The owner selects it.
class WLabelButton : public QPushButton
{
    Q_OBJECT

public:
    explicit WLabelButton(QWidget *parent = nullptr);

    void setData(int id, const QString &text);
    void setSelected(bool selected);
    int id() const { return m_id; }

private:
    int m_id = 0;
    QString m_text;
};
