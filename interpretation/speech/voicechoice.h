#pragma once

#include "voicedata.h"

#include <QComboBox>
#include <QMargins>
#include <QObject>
#include <QPointer>
#include <QSize>
#include <QString>

#include <vector>

class QBoxLayout;
class QWidget;

// The language, gender and voice boxes over the speaker cache, as the AI
// Talk panel and the speech generation window offer them. Item data are the
// language id, the gender id and the voice id. Every change of a current
// item, by the user or by a fill, runs its handler at once, so the three
// boxes always agree.
class VoiceChoice : public QObject
{
    Q_OBJECT

public:
    // How a window sizes the framed choosers of its row.
    struct RowMetrics
    {
        QSize frameMinimum;
        QSize frameMaximum;
        QMargins margins;
        int spacing = 0;
        QSize boxMinimum;
        QSize boxMaximum; // invalid: no limit
        QComboBox::SizeAdjustPolicy boxPolicy = QComboBox::AdjustToContentsOnFirstShow;
        QString extraCss; // rules after the shared ones
    };

    VoiceChoice(QComboBox *language, QComboBox *gender, QComboBox *voice, QObject *parent = nullptr);

    // Adds the language, gender and voice choosers to row, each a framed
    // widget of parent ("widget_language", "widget_sex", "widget_name") with
    // its icon button and its box ("comboBox_lang", "comboBox_sex",
    // "comboBox_vector"), and returns the choice over the three boxes.
    static VoiceChoice *addChoosers(QBoxLayout *row, QWidget *parent, const RowMetrics &metrics, QObject *owner);

    QComboBox *languageBox() const { return m_language; }
    QComboBox *genderBox() const { return m_gender; }
    QComboBox *voiceBox() const { return m_voice; }

    // Empties the boxes (their handlers run) and asks for the speaker list;
    // its reply fills them.
    void refresh();
    void clear();
    // The callback of the speaker request: fills the boxes on code 200.
    void onSpeakersReply(int code, const QString &msg, const std::vector<VoiceData> &list);

    // The language and gender names again from the speaker cache, which a
    // language switch refills in the new language; the choice stays.
    void relabel();

    // The current voice's id, -1 when none is chosen.
    int currentVoiceId() const;
    // Fills one box with the speakers' languages once the list has come
    // (text: the language's name, data: its id); for a window that offers
    // the language only.
    static void requestLanguages(QComboBox *box);

    // The "ttsSpeaker" value of the current voice, -1 when there is none or
    // the cache does not know it.
    int currentVoiceCode() const;

public slots:
    void LanguageIndexChanged(int index);
    void SexIndexChanged(int index);
    void NameIndexChanged(int index);

private:
    // The current item's id; an empty box reads as 0.
    static int currentId(const QComboBox *box);
    void appendVoices(int language, int gender);

    QPointer<QComboBox> m_language;
    QPointer<QComboBox> m_gender;
    QPointer<QComboBox> m_voice;
};
