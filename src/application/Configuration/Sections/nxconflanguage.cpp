/*
 * Builds the list of offered languages from catalogue file names and keeps the choice as an index
 * into it. The constructor scans the directory, drops the codes hidden for the brand, sorts the
 * rest and picks a default. The list is not rebuilt afterwards, so setCatalogueDirectory has to be
 * called before construction to have an effect. Indexes are stored unchecked, and getLanguageName
 * does the range check when a code is wanted.
 */
#include "Configuration/Sections/nxconflanguage.h"

#include "Configuration/nxbrandsource.h"
#include "Configuration/nxsection.h"

#include <QCoreApplication>
#include <QDir>
#include <QJsonArray>
#include <QMutex>
#include <QStringList>

#include <algorithm>

namespace NxConf {

namespace {

// Guards l_g_directory, which all instances share and which is reached through static methods.
QMutex l_g_directoryMutex;
QString l_g_directory;

const QStringList& excludedCodes(uint8_t brand)
{
    static const QStringList secondBrand{"en-GB", "es-ES", "fr-FR", "pt-PT", "he"};
    static const QStringList brandTwo{"en-US", "es-US", "fr-CA", "pt-BR"};
    static const QStringList others{"en-US", "es-US", "fr-CA", "pt-BR", "he"};
    // Brand 1 loses the European variants and brand 2 the American ones; "he" is offered for brand
    // 2 only.
    if (brand == 1)
        return secondBrand;
    if (brand == 2)
        return brandTwo;
    return others;
}

} // namespace

NxConfLanguage::NxConfLanguage(QObject* parent) : QObject(parent)
{
    buildLanguageList();
    // indexOf gives -1 for an absent code. Raising this result to 0 makes the first entry the
    // fallback, and the larger index wins below, as the sort puts en-GB before en-US. An empty
    // list also ends at 0, which getLanguageName answers with an empty string.
    const int british = std::max(0, static_cast<int>(m_languages.indexOf(QStringLiteral("en-GB"))));
    const int american = static_cast<int>(m_languages.indexOf(QStringLiteral("en-US")));
    m_index = static_cast<short>(std::max(british, american));
}

NxConfLanguage::NxConfLanguage(NxConfLanguage& other, QObject* parent)
    : QObject(parent), m_languages(other.m_languages), m_index(other.m_index)
{
}

NxConfLanguage::NxConfLanguage(NxConfLanguage const& other, QObject* parent)
    : QObject(parent), m_languages(other.m_languages), m_index(other.m_index)
{
}

NxConfLanguage::~NxConfLanguage() = default;

NxConfLanguage& NxConfLanguage::operator=(NxConfLanguage& other)
{
    setLanguage(other.m_index);
    return *this;
}

NxConfLanguage& NxConfLanguage::operator=(NxConfLanguage const& other)
{
    setLanguage(other.m_index);
    return *this;
}

QString NxConfLanguage::getLanguageName() const
{
    if (m_index < 0 || m_index >= m_languages.size())
        return QString();
    return m_languages.at(m_index);
}

int NxConfLanguage::setLanguage(short index)
{
    if (index == m_index)
        return NxSection::ACCEPTED;
    m_index = index;
    if (index >= 0 && index < m_languages.size())
        emit newLanguage(m_languages.at(index), index);
    return NxSection::ACCEPTED;
}

int NxConfLanguage::read(QJsonObject const& json)
{
    return NxSection::read(*this, json);
}

int NxConfLanguage::_read(QJsonObject const& json)
{
    const QJsonValue value = json.value(QLatin1String(KEY)).toObject().value(QStringLiteral("Value"));
    // Set directly, with no signal and no range check; a fraction such as 2.5 gives 0, the default
    // of toInt.
    if (value.isDouble())
        m_index = static_cast<short>(value.toInt());
    return NxSection::ACCEPTED;
}

void NxConfLanguage::write(QJsonObject& json) const
{
    QJsonArray available;
    for (int i = 0; i < m_languages.size(); ++i)
        available.append(QString::number(i) + QStringLiteral(": ") + m_languages.at(i));
    QJsonObject language;
    language.insert(QStringLiteral("Available_RO"), available);
    language.insert(QStringLiteral("Value"), m_index);
    json.insert(QLatin1String(KEY), language);
}

QString NxConfLanguage::catalogueDirectory()
{
    {
        // The returned copy is made under the lock, and the inner block releases the lock before
        // the default path is built.
        QMutexLocker lock(&l_g_directoryMutex);
        if (!l_g_directory.isEmpty())
            return l_g_directory;
    }
    return QCoreApplication::applicationDirPath() + QStringLiteral("/languages");
}

void NxConfLanguage::setCatalogueDirectory(QString const& directory)
{
    QMutexLocker lock(&l_g_directoryMutex);
    l_g_directory = directory;
}

QString NxConfLanguage::codeOfCatalogue(QString const& fileName)
{
    QString base = fileName;
    const int dot = base.lastIndexOf(QLatin1Char('.'));
    if (dot >= 0)
        base.truncate(dot);
    // "nx_pt-BR" gives "pt-BR". Without an underscore lastIndexOf gives -1, so mid starts at 0 and
    // the whole base is returned.
    return base.mid(base.lastIndexOf(QLatin1Char('_')) + 1);
}

bool NxConfLanguage::isExcluded(uint8_t brand, QString const& code)
{
    return excludedCodes(brand).contains(code, Qt::CaseSensitive);
}

void NxConfLanguage::buildLanguageList()
{
    const QStringList names =
        QDir(catalogueDirectory())
            .entryList(QStringList{QStringLiteral("*_*.qm")}, QDir::Files | QDir::CaseSensitive, QDir::Unsorted);
    const uint8_t brand = NxBrandSource::brand();
    QList<QString> languages;
    for (QString const& name : names) {
        const QString code = codeOfCatalogue(name);
        if (!isExcluded(brand, code))
            languages.append(code);
    }
    // The directory comes back unsorted. Sorting makes an index in a document mean the same code
    // wherever the same catalogues and brand are present.
    std::sort(languages.begin(), languages.end());
    m_languages = languages;
}

} // namespace NxConf
