#pragma once

#include "standinreply.h"
#include "standinrequest.h"

#include <QJsonObject>
#include <QString>

class StandinServer;

// Each area of the service registers its routes from a file of its own; each
// path has one route.
void registerAccountRoutes(StandinServer &server); // account-level paths
void registerApiRoutes(StandinServer &server); // profile, team, fees, global configuration, own voices
void registerStreamingEndpoints(StandinServer &server); // the four WebSocket endpoints
void registerOcrRoutes(StandinServer &server); // screen-text translation and its languages
void registerVoiceRoutes(StandinServer &server); // the voice library's filters, list and playable samples
void registerAccountCentreRoutes(StandinServer &server); // activity list and the pictures it names
void registerPaymentRoutes(StandinServer &server); // packages, point bundles, payment orders
// The chat service: bot templates, saving a conversation, saved chats and
// their messages.
void registerChatRoutes(StandinServer &server);
void registerSpeechRoutes(StandinServer &server); // speech generation export
void registerTaskRoutes(StandinServer &server); // the task centre: tasks, claims, their pushes
void registerHistoryRoutes(StandinServer &server); // saved interpretations and their summaries

// A global configuration that offers version with forceUpdate and the given
// installer address; site is the stand-in's own address.
StandinReply standinUpdateOffer(const QString &site, const QString &version, bool forceUpdate,
                                const QString &installerUrl);

// The library voice with that id as the list shows it; false for an id the
// library does not hold.
bool standinLibraryVoice(int voiceLibId, const StandinRequest &request, QJsonObject *voice);
// {"voiceUrl": the playable sample of a "library" or an own ("voice") voice}.
StandinReply standinSampleAddress(const StandinRequest &request, const QString &kind, int voiceId);
