/*
 * Pairs the registry's entries for one place with push buttons, reusing the form's by object name
 * and creating those it lacks. The constructor fills m_buttons in entry order, and a position in
 * that list is the index the other methods take or return. Changing a mark is followed by
 * showText, which derives the caption from the mark and the current translation.
 */
#include "navigationbuttons.h"

#include <QBoxLayout>
#include <QCoreApplication>
#include <QPushButton>

NavigationButtons::NavigationButtons(Place place, const char *context, const QList<QPushButton *> &formButtons)
    : m_context(context)
{
    Q_ASSERT(!formButtons.isEmpty());
    QPushButton *model = formButtons.first();
    QWidget *frame = model->parentWidget();
    // The frame's layout has to be a QBoxLayout, since added buttons are inserted at a position in
    // it.
    auto *layout = qobject_cast<QBoxLayout *>(frame->layout());
    int insertAt = layout->indexOf(formButtons.last()) + 1;

    // All are hidden first; the loop below shows again only those an entry names.
    for (QPushButton *formButton : formButtons)
        formButton->hide();
    for (const WindowRegistry::NavigationEntry &entry : WindowRegistry::instance().entries(place)) {
        QPushButton *button = nullptr;
        for (QPushButton *formButton : formButtons) {
            if (formButton->objectName() == QLatin1String(entry.button))
                button = formButton;
        }
        const bool added = !button;
        if (added) {
            button = new QPushButton(frame);
            button->setObjectName(QLatin1String(entry.button));
            button->setMinimumSize(model->minimumSize());
            button->setCursor(model->cursor());
            button->setFocusPolicy(model->focusPolicy());
            layout->insertWidget(insertAt++, button);
            // Each added button needs its own height plus one gap: with a minimum height of 40 and
            // a spacing of 6, two of them add 92.
            m_addedHeight += model->minimumHeight() + layout->spacing();
        }
        button->show();
        m_buttons.push_back({ entry, button, added });
        showText(m_buttons.back());
    }
    if (m_addedHeight > 0) {
        // Both limits grow by the same amount, so a frame of fixed height stays fixed at the new
        // height.
        frame->setMinimumHeight(frame->minimumHeight() + m_addedHeight);
        frame->setMaximumHeight(frame->maximumHeight() + m_addedHeight);
    }
}

int NavigationButtons::indexOf(const QPushButton *button) const
{
    for (size_t i = 0; i < m_buttons.size(); ++i) {
        if (m_buttons[i].button == button)
            return int(i);
    }
    return -1;
}

QList<QPushButton *> NavigationButtons::added() const
{
    QList<QPushButton *> list;
    for (const Button &button : m_buttons) {
        if (button.added)
            list << button.button;
    }
    return list;
}

NavigationButtons::Button *NavigationButtons::find(int code)
{
    for (Button &button : m_buttons) {
        // Skipping entries without a markedText ensures that setChecked never marks a button that
        // has no text for that state.
        if (button.entry.code == code && button.entry.markedText)
            return &button;
    }
    return nullptr;
}

bool NavigationButtons::setChecked(int code, bool on)
{
    Button *button = find(code);
    if (!button)
        return false;
    button->marked = on;
    showText(*button);
    return true;
}

bool NavigationButtons::isChecked(int code) const
{
    for (const Button &button : m_buttons) {
        if (button.entry.code == code && button.marked)
            return true;
    }
    return false;
}

void NavigationButtons::markChosen(int index)
{
    // The index must be a valid position; callers have to filter out the -1 that indexOf gives for
    // an unknown button.
    Button &button = m_buttons[size_t(index)];
    if (!button.entry.markedText)
        return;
    button.marked = true;
    showText(button);
}

void NavigationButtons::showTexts()
{
    for (const Button &button : m_buttons)
        showText(button);
}

void NavigationButtons::showText(const Button &button) const
{
    const char *text = button.marked ? button.entry.markedText : button.entry.text;
    button.button->setText(QCoreApplication::translate(m_context, text));
}
