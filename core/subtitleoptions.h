#pragma once

#include <QObject>

// Tells an open interpretation window that the subtitle options in the
// settings ("Color/TransSD", "Color/TransTl", "Color/TransOg") changed, so it
// follows at once. The settings page stores the value first and then
// announces it; the window reads the stored value or takes the argument.
class SubtitleOptions : public QObject
{
    Q_OBJECT

public:
    // Process-wide, on the GUI thread; never null.
    static SubtitleOptions *instance();

    void announceShowSource(bool show) { emit sig_showSourceChanged(show); }
    void announceTranslationColor() { emit sig_translationColorChanged(); }
    void announceOriginalColor() { emit sig_originalColorChanged(); }

signals:
    // Bilingual subtitles (true) or the translation alone (false).
    void sig_showSourceChanged(bool show);
    // A translation colour was chosen: the window re-applies its background
    // ("Color/TransBk") and repaints.
    void sig_translationColorChanged();
    // An original colour was chosen: the window repaints.
    void sig_originalColorChanged();

private:
    explicit SubtitleOptions(QObject *parent = nullptr);
};
