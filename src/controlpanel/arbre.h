#pragma once

#include <QtCore/qcontainerfwd.h>

namespace NxControlPanel {

class NxCpRequest;
class NxTcpSendMessage;
struct indic;

// A command's handler: header indicators, parameter area, requests for the GUI thread and the
// writer of the channel; returns an error-table index, 0 for success.
using NxCpHandler = int (*)(indic*, char*, QVector<NxCpRequest>*, NxTcpSendMessage*);

struct node;

// One keyword of a level of the command tree.
struct entry {
    unsigned char setAllowed;   // may be sent without "?"
    unsigned char queryAllowed; // may be sent with "?"
    unsigned char shortLength;  // the short form is the keyword's first shortLength characters
    unsigned char longLength;
    const char* keyword;   // long form, lower case
    NxCpHandler handler;   // none for a level that only leads on
    const char* params;    // parameter descriptor, none without parameters
    const node* child;     // next level, none for a leaf
    unsigned char service; // factory service command: only for a service session
};

// One level: its entries in alphabetical order, and the entry whose keyword may be left out.
struct node {
    unsigned short count;
    const entry* entries;
    short defaultIndex; // -1 for none
};

// The root of the command tree.
const node* tree();

} // namespace NxControlPanel
