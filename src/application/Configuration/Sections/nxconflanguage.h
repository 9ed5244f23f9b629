#pragma once

#include "Common/nxobjectserializer.h"

#include <QJsonObject>
#include <QList>
#include <QObject>
#include <QString>

namespace NxConf {

// Language settings: the languages offered (from the ".qm" catalogues installed beside the
// program, filtered by brand) and the selected one as an index into that list. Documents
// store the index, so they select the same language only where the same list is built.
class NxConfLanguage : public QObject, public NxSerializer::NxObjectSerializer {
    Q_OBJECT
public:
    static constexpr const char* KEY = "Language";

    // Builds the list once and selects "en-US" when offered, else "en-GB", else the first.
    explicit NxConfLanguage(QObject* parent = nullptr);
    // Copies the list and the index, without building or signalling.
    NxConfLanguage(NxConfLanguage& other, QObject* parent);
    NxConfLanguage(NxConfLanguage const& other, QObject* parent);
    ~NxConfLanguage() override;

    // Selects the other's index (the list is not copied).
    NxConfLanguage& operator=(NxConfLanguage& other);
    NxConfLanguage& operator=(NxConfLanguage const& other);

    QList<QString> languageList() const { return m_languages; }
    short languageIndex() const { return m_index; }
    // The selected code, empty when the index lies outside the list.
    QString getLanguageName() const;
    // Stores a new index; emits newLanguage only when it lies within the list. Answers 0.
    int setLanguage(short index);

    int read(QJsonObject const& json) override;
    int _read(QJsonObject const& json);
    void write(QJsonObject& json) const override;

    // Where the catalogues are: "<program directory>/languages" unless set (tests set it).
    static QString catalogueDirectory();
    static void setCatalogueDirectory(QString const& directory);
    // The code a catalogue file name carries: "nx_de.qm" gives "de".
    static QString codeOfCatalogue(QString const& fileName);
    // Whether a brand hides a language code.
    static bool isExcluded(uint8_t brand, QString const& code);

signals:
    void newLanguage(QString code, int index);

private:
    void buildLanguageList();

    QList<QString> m_languages;
    short m_index = 0;
};

} // namespace NxConf
