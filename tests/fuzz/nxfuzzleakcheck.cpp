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
#include <QByteArray>
#include <QJsonDocument>
#include <QJsonParseError>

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
    __lsan_disable();
    QJsonDocument document = qt(json, error);
    __lsan_enable();
    return document;
}

extern "C" const char* __asan_default_options()
{
    return "quarantine_size_mb=32";
}
