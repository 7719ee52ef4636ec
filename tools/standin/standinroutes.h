#pragma once

#include "standinreply.h"

#include <QString>

class StandinServer;

// Each area of the service registers its routes from a file of its own.
void registerAccountRoutes(StandinServer &server); // account-level paths
void registerApiRoutes(StandinServer &server); // the API layer's paths
void registerStreamingEndpoints(StandinServer &server); // the four WebSocket endpoints
void registerOcrRoutes(StandinServer &server); // screen-text translation and its languages
void registerVoiceRoutes(StandinServer &server); // the voice library's list and playable samples
void registerAccountCentreRoutes(StandinServer &server); // activity list and the pictures it names
void registerPaymentRoutes(StandinServer &server); // packages, point bundles, payment orders
// The chat service: templates, saved chats and their messages, after the two
// above, whose chat paths it takes over.
void registerChatRoutes(StandinServer &server);
void registerSpeechRoutes(StandinServer &server); // speech generation export
void registerTaskRoutes(StandinServer &server); // the task centre: tasks, claims, their pushes

// A global configuration that offers version with forceUpdate and the given
// installer address; site is the stand-in's own address.
StandinReply standinUpdateOffer(const QString &site, const QString &version, bool forceUpdate,
                                const QString &installerUrl);
void registerHistoryRoutes(StandinServer &server); // saved interpretations and their summaries
