#include "voicechoice.h"

#include "accountrequests.h"


#include <QComboBox>
#include <QPointer>

void VoiceChoice::requestLanguages(QComboBox *box)
{
    const QPointer<QComboBox> target(box);
    AccountRequests::instance()->getSpeakers([target](int, const QString &, std::vector<VoiceData>) {
        if (!target)
            return;
        const AccountRequests *controller = AccountRequests::instance();
        target->clear();
        for (int language : controller->speakerLanguages())
            target->addItem(controller->speakerLanguageName(language), language);
    });
}
