#include "voicechoice.h"

#include "vornelle.h"

#include <QComboBox>
#include <QPointer>

void VoiceChoice::requestLanguages(QComboBox *box)
{
    const QPointer<QComboBox> target(box);
    Vornelle::instance()->getSpeakers([target](int, const QString &, std::vector<VoiceData>) {
        if (!target)
            return;
        const Vornelle *controller = Vornelle::instance();
        target->clear();
        for (int language : controller->speakerLanguages())
            target->addItem(controller->speakerLanguageName(language), language);
    });
}
