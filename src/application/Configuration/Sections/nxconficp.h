#pragma once

#include "Common/nxobjectserializer.h"

#include <QLatin1String>
#include <QObject>
#include <QString>

namespace NxConf {

inline const QLatin1String APP_NAME("Zeltor3.exe");
inline const QLatin1String GENERATE_BY("Lumetra2");
inline const QLatin1String KEY_APP_NAME("AppName");
inline const QLatin1String KEY_GENERATE_BY("GenerateBy");

// Names the PC program the instrument's data is meant for and the instrument software
// that generated it. Written as two plain strings, not in the per-setting form.
class NxConfIcp : public QObject, public NxSerializer::NxObjectSerializer {
    Q_OBJECT
public:
    explicit NxConfIcp(QObject* parent = nullptr);
    ~NxConfIcp() override;

    // Always emits newConfIcp().
    NxConfIcp& operator=(NxConfIcp const& other);

    QString appName() const { return m_appName; }
    QString generateBy() const { return m_generateBy; }

    int read(QJsonObject const& json) override;
    int _read(QJsonObject const& json);
    void write(QJsonObject& json) const override;

signals:
    void newConfIcp();

private:
    QString m_appName{APP_NAME};
    QString m_generateBy{GENERATE_BY};
};

} // namespace NxConf
