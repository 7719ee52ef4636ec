#include "wtotalwidget.h"

#include "navig_type.h"
#include "navigator.h"
#include "ui_wtotalwidget.h"
#include "wbannerwidget.h"

#include <QEvent>

WTotalWidget::WTotalWidget(QWidget *parent)
    : QWidget(parent)
    , ui(std::make_unique<Ui::WTotalWidgetClass>())
{
    ui->setupUi(this);
    ui->sound_widget->setType(ClickWidget::Audio);
    ui->al_widget->setType(ClickWidget::Chat);
    ui->screen_widget->setType(ClickWidget::Screen);
    for (ClickWidget *card : { ui->sound_widget, ui->al_widget, ui->screen_widget })
        connect(card, &ClickWidget::sig_clickWidget_clicked, this, &WTotalWidget::slot_clickWidget_clicked);
}

WTotalWidget::~WTotalWidget() = default;

void WTotalWidget::refreshBanner()
{
    ui->widget_banner->startLoad();
}

WBannerWidget *WTotalWidget::banner() const
{
    return ui->widget_banner;
}

void WTotalWidget::slot_clickWidget_clicked(ClickWidget::ClickType type)
{
    switch (type) {
    case ClickWidget::Audio:
        Navigator::instance()->openFeature(Navig_SpeechGeneration);
        break;
    case ClickWidget::Chat:
        Navigator::instance()->openFeature(Navig_AIChat);
        break;
    case ClickWidget::Screen:
        Navigator::instance()->openFeature(Navig_ScreenShot);
        break;
    }
}

void WTotalWidget::on_pb_trans_clicked()
{
    Navigator::instance()->openFeature(Navig_TranslationTalk);
}

void WTotalWidget::changeEvent(QEvent *event)
{
    if (event->type() == QEvent::LanguageChange)
        ui->retranslateUi(this);
    QWidget::changeEvent(event);
}
