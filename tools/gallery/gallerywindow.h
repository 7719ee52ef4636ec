#pragma once

#include <QList>
#include <QString>
#include <QWidget>

#include <memory>

class QTranslator;
class WConformWidget;

// One window that shows every widget of the kit; the pieces that are windows
// of their own (toasts, dialogs, the frameless window) open from buttons.
class GalleryWindow : public QWidget
{
    Q_OBJECT

public:
    struct Specimen
    {
        QString name;
        QWidget *widget;
        bool ownWindow; // shown on its own for a picture
    };

    explicit GalleryWindow(QWidget *parent = nullptr);
    ~GalleryWindow() override;

    QList<Specimen> specimens() const { return m_specimens; }
    // "en" or "zh_Hans"; false when the catalogue is missing.
    bool setLanguage(const QString &language);
    // Writes one PNG per specimen into folder; false if any picture failed.
    bool writeScreenshots(const QString &folder);

private:
    QWidget *addSection(const QString &title, QWidget *content);
    void addOwnWindow(const QString &name, QWidget *window);

    QList<Specimen> m_specimens;
    QTranslator *m_translator = nullptr;
    std::unique_ptr<WConformWidget> m_conformWidget;
};
