#pragma once

#include <QMetaType>

// Translation type of a speech translation, sent as "transType".
enum TransType : int { TransHighPrecision = 1, TransGeneral = 2, TransAi = 3 };

// Capture source of a speech translation; any value but 0 is the microphone.
enum InputType : int { InputSystemSound = 0, InputMicrophone = 1 };

// Interface language handed to a stream; the service learns the language
// from the controller's language code instead.
enum SystemLanguage : int { SystemLanguageEnglish = 0, SystemLanguageChinese = 1 };

Q_DECLARE_METATYPE(TransType)
Q_DECLARE_METATYPE(InputType)
Q_DECLARE_METATYPE(SystemLanguage)
