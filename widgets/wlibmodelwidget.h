#pragma once

#include <QWidget>

#include <memory>

namespace Ui {
class WLibModelWidgetClass;
}

// A card of the bot-template library: icon, title, description and id. A
// release on it is reported; the library page selects it once the user
// confirmed loading the template.
class WLibModelWidget : public QWidget
{
    Q_OBJECT

public:
    explicit WLibModelWidget(QWidget *parent = nullptr);
    ~WLibModelWidget() override;

    void setData(const QString &title, const QString &content, int id);
    void setSelected(bool selected);
    bool isSelected() const { return m_selected; }
    int id() const { return m_id; }

signals:
    void sig_libModel_click();

protected:
    void changeEvent(QEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    std::unique_ptr<Ui::WLibModelWidgetClass> ui;
    bool m_selected = false;
    int m_id = 0;
};
