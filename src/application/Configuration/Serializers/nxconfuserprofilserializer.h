#pragma once

#include "Configuration/Serializers/nxconfserializer.h"

namespace NxConf {

// The user profile document ("Profile.up"): the configuration document, then energy,
// flagging, recording and quick-start settings, the motor nameplate and, optionally,
// the network, relay, e-mail and lock sections. Never the identity nor the profile names.
class NxConfUserProfilSerializer : public NxConfSerializer {
public:
    NxConfUserProfilSerializer() = default;
    NxConfUserProfilSerializer& operator=(NxConfUserProfilSerializer const&) { return *this; }
    ~NxConfUserProfilSerializer() override;

    // Applies a document to the live configuration all or nothing: it is read into a
    // copy first, and nothing live changes when that fails. Takes the mutex itself.
    int read(QJsonObject const& json) override;
    // Every member from the live configuration; other members of json are kept.
    void write(QJsonObject& json) const override;
    // Section by section into configuration, stopping at the first failure.
    int read(QJsonObject const& json, NxConfigurationWithoutMonitorMgnt* configuration, bool merge) override;

    // Removes the Ethernet, Wi-Fi, access point, relay, e-mail and lock members.
    static void removeOptionalParameters(QJsonObject& json);
    // Removes the lock verifier, the pass phrases and the relay password, for documents
    // that leave the instrument.
    static void removeSecrets(QJsonObject& json);

    int _read(QJsonObject const&) { return MEMBER_MISSING; }
};

// The identity document ("Profile.ssi"): the instrument identity and the profile names.
class NxConfSsiSerializer : public NxSerializer::NxObjectSerializer {
public:
    static constexpr const char* IDENTITY = "SystemStaticInformation";
    static constexpr const char* PROFILES = "ProfileConfiguration";

    NxConfSsiSerializer() = default;
    NxConfSsiSerializer& operator=(NxConfSsiSerializer const&) { return *this; }
    ~NxConfSsiSerializer() override;

    // Both members checked on scratch copies first; nothing live changes on failure.
    int read(QJsonObject const& json) override;
    void write(QJsonObject& json) const override;

    int _read(QJsonObject const&) { return NxConfSerializer::MEMBER_MISSING; }
};

} // namespace NxConf
