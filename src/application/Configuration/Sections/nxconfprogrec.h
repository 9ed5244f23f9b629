/*
 * Declares the base record that the programmed campaigns build on, with a virtual reader and
 * writer for each JSON field. Subclasses extend _read and write by calling the base version first
 * and then handling their own keys. Setters and readers return 0 when they accept and another code
 * when they refuse, and a refused value leaves the field as it was. Times and name announce
 * changes by signal; stop reason, time source and synchro state do not.
 */
#pragma once

#include "Common/nxadvancedtimestamp.h"
#include "Common/nxobjectserializer.h"
#include "ConfigurationEnums/nxdatetimesource.h"
#include "ConfigurationEnums/nxstoptype.h"
#include "ConfigurationEnums/nxtimesynchrosrc.h"
#include "ConfigurationEnums/nxtimesynchrostate.h"

#include <QJsonObject>
#include <QObject>
#include <QString>

namespace NxConf {

// 2017-11-23 10:12:43 UTC and 10:15:08 UTC; a stop still at the default means "not stopped".
inline const Nx::NxTimeSpec DEFAULT_START_TIME{1511431963u, 0u};
// Also the initial programmed stop, 145 seconds after the default start.
inline const Nx::NxTimeSpec DEFAULT_STOP_TIME{1511432108u, 0u};

// What every programmed recording shares: programmed and real times, stop reason,
// time source and the campaign name.
class NxConfProgRec : public QObject, public NxSerializer::NxObjectSerializer {
    Q_OBJECT
public:
    // Used both for the check in isValidName and as the limit written to JSON, so the two cannot
    // drift apart.
    static constexpr int NAME_MAX_CHARS = 8;

    explicit NxConfProgRec(QObject* parent = nullptr, QString const& name = QString());
    // Takes every value as given, without checking the name and without emitting.
    NxConfProgRec(Nx::NxAdvancedTimeSpec const& start, Nx::NxAdvancedTimeSpec const& stopProgrammed,
                  Nx::NxAdvancedTimeSpec const& stop, NxStopType const& stopType,
                  NxTimeSynchroSrc const& timeSynchroSrc, NxTimeSynchroState const& synchroState,
                  QString const& name, QObject* parent = nullptr);
    NxConfProgRec(NxConfProgRec& other, QObject* parent);
    ~NxConfProgRec() override;

    // The assignment operators of the campaign classes take their own type and so do not override
    // this one. Assigning through a base reference therefore copies only the shared fields.
    virtual NxConfProgRec& operator=(NxConfProgRec const& other);
    // Works in place and can leave the object partly updated on failure; read is the
    // all-or-nothing way in.
    virtual int _read(QJsonObject const& json);
    int read(QJsonObject const& json) override;
    void write(QJsonObject& json) const override;
    virtual void writeStop(QJsonObject& json) const;
    virtual int readStop(QJsonObject const& json);
    virtual void writeStatusStop(QJsonObject& json) const;
    virtual int readStatusStop(QJsonObject const& json);
    virtual int readStart(QJsonObject const& json);
    virtual void writeStart(QJsonObject& json) const;
    virtual int readStartTimeType(QJsonObject const& json);
    virtual void writeStartTimeType(QJsonObject& json) const;
    virtual int readStartTimeSync(QJsonObject const& json);
    virtual void writeStartTimeSync(QJsonObject& json) const;
    virtual int readStopProgrammed(QJsonObject const& json);
    virtual void writeStopProgrammed(QJsonObject& json) const;
    virtual int readName(QJsonObject const& json);
    virtual void writeName(QJsonObject& json) const;

    int setStart(Nx::NxAdvancedTimeSpec start);
    int setStopProgrammed(Nx::NxAdvancedTimeSpec const& stopProgrammed);
    int setStop(Nx::NxAdvancedTimeSpec stop);
    int setName(QString name);
    int setTimeSynchroSrc(NxDateTimeSource source);
    int setTimeSynchroSrc(NxTimeSynchroSrc source);
    int setTimeSynchroSrc(QString const& text);
    int setSynchroState(NxTimeSynchroState state);
    int setSynchroState(QString const& text);
    int setStopType(NxStopType type);
    int setStopType(QString text);

    Nx::NxAdvancedTimeSpec getStart() const { return m_start; }
    Nx::NxAdvancedTimeSpec getStopProgrammed() const { return m_stopProgrammed; }
    Nx::NxAdvancedTimeSpec getStop() const { return m_stop; }
    QString getName() const { return m_name; }
    NxTimeSynchroSrc getTimeSynchroSrc() const { return m_timeSynchroSrc; }
    NxTimeSynchroState getStatusStartTimeSync() const { return m_synchroState; }
    NxStopType getStatusStop() const { return m_stopType; }

    static bool isValidName(QString const& name);

signals:
    // The time signals carry the plain time, converted from the stored stamp, and fire on every
    // set, even when the time is the same.
    void newStart(Nx::NxTimeSpec start);
    void newStopProgrammed(Nx::NxTimeSpec stopProgrammed);
    void newStop(Nx::NxTimeSpec stop);
    void newName(QString name);

private:
    // Depends on the stop time alone, not on the reason. The default time is thus reserved: a real
    // stop stamped with it would count as still running.
    bool stopped() const { return !(m_stop == DEFAULT_STOP_TIME); }

    Nx::NxAdvancedTimeSpec m_start{Nx::NxAdvancedTimeSpec(DEFAULT_START_TIME)};
    Nx::NxAdvancedTimeSpec m_stopProgrammed{Nx::NxAdvancedTimeSpec(DEFAULT_STOP_TIME)};
    Nx::NxAdvancedTimeSpec m_stop{Nx::NxAdvancedTimeSpec(DEFAULT_STOP_TIME)};
    // Has no meaning until the stop time leaves its default; until then it is not written to JSON.
    NxStopType m_stopType{STOP_TYPE_DATE_REACHED};
    NxTimeSynchroSrc m_timeSynchroSrc{TIME_SYNCHRO_SRC_MANUAL};
    NxTimeSynchroState m_synchroState{TIME_SYNCHRO_STATE_UNSYNCHRONIZED};
    QString m_name;
};

} // namespace NxConf
