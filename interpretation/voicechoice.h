#pragma once

class QComboBox;

// The voice choice the interpretation and speech windows share.
class VoiceChoice
{
public:
    // Asks for the voice list again and, once it is answered, fills the box
    // with its languages (text: the language's name, data: its id).
    static void requestLanguages(QComboBox *box);
};
