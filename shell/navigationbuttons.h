#pragma once

#include "windowregistry.h"

#include <QList>

#include <vector>

class QPushButton;

// The buttons of the floating window or of its popup that the registered
// windows' entries name: what each sends and whether it shows its "√" mark.
// The marks live beside the entries, so a code no entry has is ignored
// rather than written anywhere.
class NavigationButtons
{
public:
    using Place = WindowRegistry::NavigationEntry::Place;

    // formButtons: the form's buttons that entries may name, in the form's
    // order; one no entry names is hidden. An entry naming a button the form
    // lacks gets a new one like the form's, placed after the last of them
    // in its layout, and the frame holding them grows to fit.
    NavigationButtons(Place place, const char *context, const QList<QPushButton *> &formButtons);

    int count() const { return int(m_buttons.size()); }
    const WindowRegistry::NavigationEntry &entry(int index) const { return m_buttons[size_t(index)].entry; }
    // -1 for a button no entry has.
    int indexOf(const QPushButton *button) const;
    // The buttons added for entries the form lacks; their owner connects them.
    QList<QPushButton *> added() const;
    // How much taller the frame became for the added buttons.
    int addedHeight() const { return m_addedHeight; }

    // Sets or clears the mark of the entry of that code; false when no
    // entry of that code carries a mark.
    bool setChecked(int code, bool on);
    bool isChecked(int code) const;
    // Marks the entry at index when it carries one.
    void markChosen(int index);
    // Every button's text in the current language, marked or plain.
    void showTexts();

private:
    struct Button
    {
        WindowRegistry::NavigationEntry entry;
        QPushButton *button;
        bool added;
        bool marked = false;
    };
    Button *find(int code);
    void showText(const Button &button) const;

    const char *m_context;
    std::vector<Button> m_buttons;
    int m_addedHeight = 0;
};
