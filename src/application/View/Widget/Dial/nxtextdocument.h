#pragma once

#include <QTextDocument>

namespace NxView {
namespace NxWidget {

// Measures a label when no painter is at hand.
class NxTextDocument : public QTextDocument {
public:
    using QTextDocument::QTextDocument;
};

} // namespace NxWidget
} // namespace NxView
