#include "nxconflanguage.h"

namespace NxConf {

NxConfLanguage::NxConfLanguage(QObject* parent) : QObject(parent) {}

NxConfLanguage::~NxConfLanguage() = default;

NxConfLanguage& NxConfLanguage::operator=(NxConfLanguage const& other)
{
    Q_UNUSED(other)
    return *this;
}

} // namespace NxConf
