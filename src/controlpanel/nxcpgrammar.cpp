#include "controlpanel/nxcpgrammar.h"

#include "controlpanel/memdat.h"
#include "controlpanel/params.h"

namespace NxControlPanel {

namespace {

bool cpIsNumber(int kind)
{
    return kind == TOKEN_INTEGER || kind == TOKEN_REAL;
}

// A descriptor whose first parameter may be left out.
bool cpOptionalFirst(const char* descriptor)
{
    return descriptor == nullptr || descriptor[0] == 'B' || descriptor[0] == 'r' || descriptor[0] == 's';
}

} // namespace

void init(indic* ind, short level)
{
    if (level < 0)
        level = 0;
    if (level > SUFFIX_SLOTS)
        level = SUFFIX_SLOTS;
    ind->level = static_cast<unsigned short>(level);
    for (int i = level; i < SUFFIX_SLOTS; ++i)
        ind->suffix[i] = 1;
    ind->query = 0;
    ind->paramCount = 0;
    ind->completion = 0;
}

NxCpGrammar::NxCpGrammar(const node* root) : m_root(root), m_node(root)
{
    init(&ind, 0);
}

void NxCpGrammar::step()
{
    switch (etat) {
    case STATE_MESSAGE_START:
        messageStart();
        break;
    case STATE_AFTER_COLON:
        afterColon();
        break;
    case STATE_KEYWORD:
        keywordInHand();
        break;
    case STATE_QUERY:
        query();
        break;
    case STATE_COMMAND:
        commandForm();
        break;
    case STATE_PARAMETERS:
        parameters();
        break;
    case STATE_EXECUTE:
        execute();
        break;
    case STATE_AFTER_SEMICOLON:
        afterSemicolon();
        break;
    default:
        etat = STATE_MESSAGE_START;
        break;
    }
}

namespace {

// Thrown by the follower's source where its bytes end.
struct NxCpBytesEnd {};

class NxCpFollowSource : public NxCharSource {
public:
    NxCpFollowSource(const char* first, long firstCount, const char* second, long secondCount)
        : m_first(first), m_firstCount(firstCount), m_second(second), m_secondCount(secondCount)
    {
    }

    int read(unsigned char* buffer, int count) override
    {
        const long total = m_firstCount + m_secondCount;
        if (m_pos >= total)
            throw NxCpBytesEnd{};
        int n = 0;
        while (n < count && m_pos < total) {
            buffer[n++] =
                static_cast<unsigned char>(m_pos < m_firstCount ? m_first[m_pos] : m_second[m_pos - m_firstCount]);
            ++m_pos;
        }
        return n;
    }
    long position() const { return m_pos; }

private:
    const char* m_first;
    long m_firstCount;
    const char* m_second;
    long m_secondCount;
    long m_pos = 0;
};

} // namespace

long NxCpGrammar::wholeMessagesLength(const node* root, const char* first, long firstCount, const char* second,
                                      long secondCount)
{
    if (firstCount + secondCount <= 0)
        return 0;
    NxCpFollowSource source(first, firstCount, second, secondCount);
    // The caller's block, if any, is its own.
    const long long block = blockRemaining();
    const bool blockEnds = blockEndsMessage();
    announceBlock(0);
    NxCharSource* const own = threadCharSource();
    setThreadCharSource(&source);
    long length = 0;
    try {
        NxCpGrammar follower(root);
        for (;;) {
            if (follower.etat == STATE_MESSAGE_START)
                length = source.position();
            follower.step();
        }
    } catch (const NxCpBytesEnd&) {
        // The bytes end inside the message begun last.
    }
    setThreadCharSource(own);
    announceBlock(static_cast<int>(block), blockEnds);
    return length;
}

void NxCpGrammar::errorSkip(int e)
{
    skip(&lexeme);
    errorNoSkip(e);
}

void NxCpGrammar::errorNoSkip(int e)
{
    etat = STATE_MESSAGE_START;
    if (!m_discarding)
        parseError(e);
}

void NxCpGrammar::messageStart()
{
    m_discarding = !runsCommands();
    if (!m_discarding)
        beginMessage();
    lexeme.pending = 0;
    lexeme.text = 0;
    init(&ind, 0);
    m_node = m_root;
    m_savedLevel = 0;
    m_entry = nullptr;
    int kind = lexic(&lexeme);
    // Blanks before a command: the character after them is the command's first.
    while (kind == TOKEN_SEPARATOR && lexeme.separator == ' ')
        kind = lexic(&lexeme);
    if (kind == TOKEN_ERROR) {
        errorSkip(lexeme.errorCode);
    } else if (kind == TOKEN_KEYWORD) {
        etat = STATE_KEYWORD;
    } else if (cpIsNumber(kind)) {
        errorSkip(ERR_NUMERIC_NOT_ALLOWED);
    } else if (lexeme.separator == ':') {
        etat = STATE_AFTER_COLON;
    } else if (lexeme.separator != MESSAGE_END) {
        errorSkip(ERR_INVALID_CHARACTER);
    }
}

void NxCpGrammar::afterColon()
{
    const int kind = lexic(&lexeme);
    if (kind == TOKEN_ERROR)
        errorSkip(lexeme.errorCode);
    else if (kind == TOKEN_KEYWORD)
        etat = STATE_KEYWORD;
    else if (cpIsNumber(kind))
        errorSkip(ERR_NUMERIC_NOT_ALLOWED);
    else if (lexeme.separator == MESSAGE_END)
        errorNoSkip(ERR_INVALID_CHARACTER);
    else
        errorSkip(ERR_INVALID_CHARACTER);
}

void NxCpGrammar::keywordInHand()
{
    explode(&lexeme, &ind);
    // Past the ten header levels nothing is found: a number after the keyword again and
    // again ends here rather than beyond the suffix slots.
    m_entry = search(m_node, lexeme.word, &ind);
    if (m_entry == nullptr) {
        errorSkip(ERR_UNDEFINED_HEADER);
        return;
    }
    const int kind = lexic(&lexeme);
    if (kind == TOKEN_ERROR) {
        errorSkip(lexeme.errorCode);
        return;
    }
    if (cpIsNumber(kind))
        return; // the keyword is looked up once more, one header level further
    const unsigned char separator = lexeme.separator;
    if (separator == ':') {
        if (m_entry->child == nullptr) {
            errorSkip(ERR_INVALID_SEPARATOR);
            return;
        }
        m_node = m_entry->child;
        m_savedLevel = ind.level;
        etat = STATE_AFTER_COLON;
    } else if (separator == '?') {
        if (m_entry->queryAllowed)
            etat = STATE_QUERY;
        else
            errorSkip(ERR_INVALID_CHARACTER);
    } else if (m_entry->setAllowed) {
        etat = STATE_COMMAND;
    } else if (separator == MESSAGE_END) {
        errorNoSkip(ERR_INVALID_CHARACTER);
    } else {
        errorSkip(ERR_INVALID_CHARACTER);
    }
}

void NxCpGrammar::query()
{
    ind.query = 1;
    const int kind = lexic(&lexeme);
    if (kind == TOKEN_ERROR) {
        errorSkip(lexeme.errorCode);
    } else if (kind != TOKEN_SEPARATOR) {
        errorSkip(ERR_HEADER_SEPARATOR);
    } else if (lexeme.separator == ';' || lexeme.separator == MESSAGE_END) {
        m_terminator = lexeme.separator;
        etat = STATE_EXECUTE;
    } else if (lexeme.separator == ' ') {
        if (lexeme.pending && (lexeme.held == '\n' || lexeme.held == ';')) {
            const unsigned char c = lexGetc(&lexeme);
            m_terminator = c == ';' ? ';' : MESSAGE_END;
            lexeme.separator = m_terminator;
            etat = STATE_EXECUTE;
        } else {
            etat = STATE_PARAMETERS;
        }
    } else {
        errorSkip(ERR_INVALID_CHARACTER);
    }
}

void NxCpGrammar::commandForm()
{
    const unsigned char separator = lexeme.separator;
    if (separator == ' ') {
        if (lexeme.pending && (lexeme.held == '\n' || lexeme.held == ';')) {
            const unsigned char c = lexGetc(&lexeme);
            lexeme.separator = c == ';' ? ';' : MESSAGE_END;
        } else {
            etat = STATE_PARAMETERS;
        }
    } else if (separator == ';' || separator == MESSAGE_END) {
        m_terminator = separator;
        if (cpOptionalFirst(m_entry->params))
            etat = STATE_EXECUTE;
        else if (separator == ';')
            errorSkip(ERR_MISSING_PARAMETER);
        else
            errorNoSkip(ERR_MISSING_PARAMETER);
    } else if (separator == '"') {
        errorSkip(ERR_HEADER_SEPARATOR);
    } else {
        errorSkip(ERR_INVALID_CHARACTER);
    }
}

void NxCpGrammar::parameters()
{
    if (m_entry->params == nullptr) {
        errorSkip(ERR_PARAMETER_NOT_ALLOWED);
        return;
    }
    etat = STATE_EXECUTE;
    const int result = get_param(m_entry, &ind, mass, &lexeme);
    if (result == ERR_NONE) {
        m_terminator = lexeme.separator;
        return;
    }
    if (lexeme.separator == MESSAGE_END)
        errorNoSkip(result);
    else
        errorSkip(result);
}

void NxCpGrammar::execute()
{
    // A message whose client left before its end runs nothing. A block it announced (its
    // length read last) will not come: it is not the next message's to skip.
    if (messageGone()) {
        discardBlock();
        etat = STATE_MESSAGE_START;
        return;
    }
    if (!m_discarding) {
        run();
        return;
    }
    // Read as if it ran: its block is its own, and the message goes on after ";".
    discardBlock();
    if (m_terminator == ';') {
        etat = STATE_AFTER_SEMICOLON;
    } else {
        if (m_terminator != MESSAGE_END)
            skip(&lexeme);
        etat = STATE_MESSAGE_START;
    }
}

void NxCpGrammar::afterSemicolon()
{
    if (!m_discarding)
        beginCommand();
    const int kind = lexic(&lexeme);
    if (kind == TOKEN_ERROR) {
        errorSkip(lexeme.errorCode);
    } else if (kind == TOKEN_KEYWORD) {
        init(&ind, static_cast<short>(m_savedLevel));
        etat = STATE_KEYWORD;
    } else if (cpIsNumber(kind)) {
        errorSkip(ERR_NUMERIC_NOT_ALLOWED);
    } else if (lexeme.separator == ' ') {
        // stays after ";"
    } else if (lexeme.separator == ':') {
        init(&ind, 0);
        m_node = m_root;
        m_savedLevel = 0;
        etat = STATE_AFTER_COLON;
    } else if (lexeme.separator == MESSAGE_END) {
        errorNoSkip(ERR_INVALID_CHARACTER);
    } else {
        errorSkip(ERR_INVALID_CHARACTER);
    }
}

} // namespace NxControlPanel
