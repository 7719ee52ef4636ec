#pragma once

#include "translationlanguage.h"

#include <QWidget>

#include <memory>
#include <vector>

namespace Ui {
class CToolWgtClass;
}

// The toolbar under a screen selection: source and target language, the
// switch between the captured and the translated view, copy, recapture and
// close. A child of the capture overlay.
class CToolWgt : public QWidget
{
    Q_OBJECT

public:
    explicit CToolWgt(QWidget *parent = nullptr);
    ~CToolWgt() override;

    // Asks for both language lists, once per run, whatever they bring.
    void loadLanguageLists();
    // The current item's language code (empty for an empty combo); its text
    // through text when given.
    QString targetLanguage(QString *text = nullptr) const;
    QString sourceLanguage(QString *text = nullptr) const;
    void fillTargetLanguages(int code, const QString &msg, const std::vector<TranslationLanguage> &list);
    void fillSourceLanguages(int code, const QString &msg, const std::vector<TranslationLanguage> &list);
    // The names again from the cached lists, which a language switch
    // refills in the new language.
    void relabelLanguages();

    int textMode() const { return m_textMode; }

signals:
    void sig_close();
    void sig_refresh();
    void sig_copy();
    void sig_startTranslate();
    void sig_btnChangeTextClicked(int translateLan);
    void sig_dstComboBoxChanged();
    void sig_srcComboBoxChanged();

public slots:
    void slot_btnEnable();
    void slot_stateChanged(int state);
    void slot_btnChangeTextClicked();
    void slot_dstComboBoxChanged(int index);
    void slot_srcComboBoxChanged(int index);

protected:
    void changeEvent(QEvent *event) override;
    void showEvent(QShowEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void retranslate();
    void setCopyToolTip();
    void fitContents();
    QString decorated(const QString &name) const;

    std::unique_ptr<Ui::CToolWgtClass> ui;
    int m_textMode = 1;
    int m_decoratedIndex = 0;
    bool m_languagesPending = true;
};
