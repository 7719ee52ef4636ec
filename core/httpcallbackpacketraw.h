#pragma once

#include <QMetaType>

// A pending account-level request of the controller: its type number tells
// the reply dispatcher how to read the reply and which callback the packet
// holds. It travels through the HTTP worker as a pointer inside a QVariant
// and is deleted, through this base, once its reply has been dispatched.
class HttpCallbackPacketRaw
{
public:
    enum Type {
        Login = 1,
        ImgVerifyCode = 2,
        Register = 3,
        SendVerifyCode = 4,
        SourceLanguages = 5,
        TargetLanguages = 6,
        Speakers = 7,
        DialingCodes = 8,
        ModifyPassword = 9,
        SaveConversation = 10,
        VoiceGen = 11,
        ChatbotTemplate = 12,
        OcrSourceLanguages = 13,
        OcrTargetLanguages = 14,
        OcrTranslate = 15,
        DomainList = 16,
        TranHistory = 17,
    };

    explicit HttpCallbackPacketRaw(int type)
        : type(type)
    {
    }
    virtual ~HttpCallbackPacketRaw() = default;

    HttpCallbackPacketRaw(const HttpCallbackPacketRaw &) = delete;
    HttpCallbackPacketRaw &operator=(const HttpCallbackPacketRaw &) = delete;

    const int type;
};

Q_DECLARE_METATYPE(HttpCallbackPacketRaw *)
