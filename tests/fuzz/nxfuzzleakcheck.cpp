// The leak checks of the fuzzers that read documents: what they leave out, and what they cost.
//
// Qt 5's JSON parser keeps what it held of an object member whose key comes again (it drops
// the entry it replaces without freeing it), and a card file or a message may repeat a key:
// the leak checks leave out what that parser allocates, and nothing else. The definition of
// QJsonDocument::fromJson below stands in front of Qt's for the calls of the target and the
// sources it links, and runs Qt's with leak checking off for the calling thread. Unlike a
// suppression, it needs no full allocation stacks (Qt has no frame pointers), whose unwinding
// at every allocation would cost most of a run.
//
// An input that leaves more allocated than it found (such a document does) is checked for
// leaks at once, over every chunk of the heap, those waiting in the quarantine of freed
// memory among them: a quarantine of 32 MB (a few inputs' worth, instead of 256) keeps the
// check cheaper than the inputs. ASAN_OPTIONS still overrides it.
//
// A target whose inputs are many documents, most of them the same bytes as in the inputs
// before it (a mutation changes one part), may keep the last documents parsed
// (nxfuzzleakcheck.h): the same bytes give the same document, handed out again without being
// parsed. Qt's parser is not instrumented, so nothing of what is explored changes, and the
// readers get each document as they would from the parser.
#include "nxfuzzleakcheck.h"

#include <QByteArray>
#include <QHashFunctions>
#include <QJsonDocument>
#include <QJsonParseError>
#include <QVector>

#include <dlfcn.h>
#include <sanitizer/lsan_interface.h>

#include <cstdio>
#include <cstdlib>

QJsonDocument QJsonDocument::fromJson(const QByteArray& json, QJsonParseError* error)
{
    using Parse = QJsonDocument (*)(const QByteArray&, QJsonParseError*);
    static const Parse qt = [] {
        void* found = ::dlvsym(RTLD_NEXT, "_ZN13QJsonDocument8fromJsonERK10QByteArrayP15QJsonParseError", "Qt_5");
        if (found == nullptr) {
            std::fprintf(stderr, "Qt's QJsonDocument::fromJson not found\n");
            std::abort();
        }
        return reinterpret_cast<Parse>(found);
    }();
    struct Parsed {
        QByteArray json;
        uint hash;
        QJsonDocument document;
        QJsonParseError error;
    };
    static QVector<Parsed>* kept = new QVector<Parsed>();
    const int keep = NxFuzz::keptDocuments();
    const uint hash = keep > 0 ? qHash(json) : 0u;
    for (int i = 0; i < kept->size(); ++i) {
        Parsed const& p = kept->at(i);
        if (p.hash == hash && p.json.size() == json.size() && p.json == json) {
            if (error != nullptr)
                *error = p.error;
            return p.document;
        }
    }
    QJsonParseError parsed{};
    __lsan_disable();
    QJsonDocument document = qt(json, &parsed);
    __lsan_enable();
    if (error != nullptr)
        *error = parsed;
    if (keep > 0) {
        // The oldest goes first. The copy of the bytes is kept: a caller's may be raw data.
        while (kept->size() >= keep)
            kept->removeFirst();
        kept->append(Parsed{QByteArray(json.constData(), json.size()), hash, document, parsed});
    }
    return document;
}

namespace NxFuzz {

namespace {
int g_keptDocuments = 0;
}

void keepDocuments(int count)
{
    g_keptDocuments = count;
}

int keptDocuments()
{
    return g_keptDocuments;
}

} // namespace NxFuzz

extern "C" const char* __asan_default_options()
{
    return "quarantine_size_mb=32";
}
