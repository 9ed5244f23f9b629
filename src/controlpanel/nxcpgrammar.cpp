#include "controlpanel/nxcpgrammar.h"

#include "controlpanel/memdat.h"
#include "controlpanel/params.h"

#include <algorithm>
#include <utility>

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
    case STATE_SKIP:
        skipping();
        break;
    case STATE_COUNTING:
        counting();
        break;
    default:
        etat = STATE_MESSAGE_START;
        break;
    }
}

namespace {

// Thrown by the follower's source where its bytes end.
struct NxCpBytesEnd {};

} // namespace

long NxCpGrammar::wholeMessagesLength(const node* root, const char* first, long firstCount, const char* second,
                                      long secondCount)
{
    NxMessageFollower follower(root);
    long length = 0;
    long offset = 0;
    for (const auto& piece : {std::make_pair(first, firstCount), std::make_pair(second, secondCount)}) {
        for (long at = 0; at < piece.second;) {
            at += follower.follow(piece.first + at, piece.second - at);
            if (follower.between())
                length = offset + at;
        }
        offset += std::max(piece.second, 0L);
    }
    return length;
}

void NxCpGrammar::errorSkip(int e)
{
    // One token a step: where the reading stands while the rest goes is its own state.
    m_skipError = e;
    etat = STATE_SKIP;
}

void NxCpGrammar::skipping()
{
    // As skip() reads it: a text and a block are taken whole by the tokens themselves.
    if (lexic(&lexeme) != TOKEN_SEPARATOR || lexeme.separator != MESSAGE_END)
        return;
    lexeme.pending = 0;
    lexeme.text = 0;
    errorNoSkip(m_skipError);
}

NxCpReaderState NxCpGrammar::readerState() const
{
    NxCpReaderState state;
    state.etat = etat;
    state.lexeme = lexeme;
    state.ind = ind;
    state.current = m_node;
    state.command = m_entry;
    state.savedLevel = m_savedLevel;
    state.terminator = m_terminator;
    state.discarding = m_discarding;
    state.skipError = m_skipError;
    state.block = blockRemaining();
    state.blockEnds = blockEndsMessage();
    return state;
}

void NxCpGrammar::restoreReader(const NxCpReaderState& state)
{
    etat = state.etat;
    lexeme = state.lexeme;
    ind = state.ind;
    m_node = state.current != nullptr ? state.current : m_root;
    m_entry = state.command;
    m_savedLevel = state.savedLevel;
    m_terminator = state.terminator;
    m_discarding = state.discarding;
    m_skipError = state.skipError;
    announceBlock(static_cast<int>(state.block), state.blockEnds);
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
    parametersRead(paramsBegin(m_entry, &ind, mass, &lexeme));
}

void NxCpGrammar::counting()
{
    parametersRead(paramsCountToken(&lexeme));
}

void NxCpGrammar::parametersRead(int result)
{
    // Each token its own step: where the reading stands between them is the grammar's state.
    if (result == PARAMS_COUNTING) {
        etat = STATE_COUNTING;
        return;
    }
    etat = STATE_EXECUTE;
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
    if (m_terminator == ';')
        etat = STATE_AFTER_SEMICOLON;
    else if (m_terminator != MESSAGE_END)
        errorSkip(ERR_NONE);
    else
        etat = STATE_MESSAGE_START;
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

namespace {

// Runs kept of one step's bytes beyond which the step is not kept but read on as the rest of a
// message being discarded, from where its reader stands (its block, its text).
constexpr size_t FOLLOW_RUNS = 1024;
// What stands for a text's characters, none of which ends it.
constexpr unsigned char TEXT_FILLER = 'a';
// A run of one byte value is kept no longer than this: every reader of a byte run (blanks,
// leading zeros, a keyword's letters, a text) has decided what it is well before. Double quotes,
// which open and close texts, are kept each.
constexpr long long RUN_MOST = 256;

// A follower's bytes: those kept since its last step, then the new ones. What its reader reads is
// kept anew from each step on, as little of it as the reader looks at.
class NxCpReplaySource : public NxCharSource {
public:
    NxCpReplaySource(const std::vector<NxMessageFollower::Run>& kept, const char* data, long count)
        : m_old(kept), m_data(data), m_count(count)
    {
    }

    int read(unsigned char* buffer, int count) override
    {
        int n = 0;
        while (n < count && (m_run < m_old.size() || m_at < m_count)) {
            unsigned char c = 0;
            if (m_run < m_old.size()) {
                const NxMessageFollower::Run& run = m_old[m_run];
                c = run.data ? 0 : run.byte;
                takeOld(1);
            } else {
                c = static_cast<unsigned char>(m_data[m_at++]);
            }
            buffer[n++] = c;
            ++m_position;
            const NxContentKind kind = lexContentKind();
            if (kind == CONTENT_BLOCK)
                keep(0, true, 1);
            else if (kind == CONTENT_TEXT && c != '"' && !lexEndsMessage(c))
                keep(TEXT_FILLER, false, 1);
            else if (kind == CONTENT_DIGITS && c >= '0' && c <= '9')
                keep('0', false, 1);
            else if (c == '\t')
                keep(' ', false, 1); // to every reader of tokens a blank as a space is
            else
                keep(c, false, 1);
        }
        if (n == 0)
            bytesEnd();
        return n;
    }

    long discard(long count) override
    {
        long n = 0;
        if (m_run < m_old.size()) {
            n = static_cast<long>(std::min<long long>(count, m_old[m_run].count - m_runUsed));
            takeOld(n);
        } else {
            n = std::min(count, m_count - m_at);
            m_at += n;
        }
        if (n == 0)
            bytesEnd();
        m_position += n;
        keep(0, true, n);
        return n;
    }

    // The reader is between two steps: what it reads from now on is kept.
    void step() { m_kept.clear(); }
    long long position() const { return m_position; }
    std::vector<NxMessageFollower::Run> takeKept() { return std::move(m_kept); }
    // What the reader read when the bytes ended.
    NxContentKind kindAtEnd() const { return m_kindAtEnd; }

private:
    [[noreturn]] void bytesEnd()
    {
        m_kindAtEnd = lexContentKind();
        throw NxCpBytesEnd{};
    }
    void takeOld(long long n)
    {
        m_runUsed += n;
        if (m_runUsed == m_old[m_run].count) {
            ++m_run;
            m_runUsed = 0;
        }
    }
    void keep(unsigned char byte, bool data, long long n)
    {
        if (!m_kept.empty() && m_kept.back().data == data && (data || m_kept.back().byte == byte)) {
            NxMessageFollower::Run& run = m_kept.back();
            run.count = data || byte == '"' ? run.count + n : std::min(run.count + n, RUN_MOST);
        } else
            m_kept.push_back({byte, data, n});
    }

    const std::vector<NxMessageFollower::Run>& m_old;
    size_t m_run = 0;
    long long m_runUsed = 0;
    const char* m_data;
    long m_count;
    long m_at = 0;
    long long m_position = 0;
    std::vector<NxMessageFollower::Run> m_kept;
    NxContentKind m_kindAtEnd = CONTENT_READ;
};

} // namespace

void NxMessageFollower::reset()
{
    *this = NxMessageFollower(m_root);
}

long NxMessageFollower::follow(const char* data, long count)
{
    if (count <= 0)
        return 0;
    if (m_root == nullptr) {
        // Nothing known of its messages: taken as whole ones, to be run.
        m_endedRuns = true;
        return count;
    }
    long long kept = 0;
    for (const Run& run : m_since)
        kept += run.count;
    NxCpReplaySource source(m_since, data, count);
    // The calling thread's own reading, if any, is its own.
    NxCharSource* const own = threadCharSource();
    const long long ownBlock = blockRemaining();
    const bool ownBlockEnds = blockEndsMessage();
    setThreadCharSource(&source);
    NxCpGrammar reader(m_root);
    if (m_inMessage)
        reader.restoreReader(m_state);
    else
        announceBlock(0);
    long long endedAt = -1;
    long long blockAtEnd = 0;
    bool blockEndsAtEnd = false;
    try {
        for (bool first = true;; first = false) {
            if (!first && reader.state() == STATE_MESSAGE_START) {
                endedAt = source.position();
                break;
            }
            // Only a message's end brings the grammar back to its start: any other state
            // reached means the message runs (a command, or an error queued and answered).
            if (!first)
                m_runs = true;
            m_state = reader.readerState();
            source.step();
            reader.step();
        }
    } catch (const NxCpBytesEnd&) {
        blockAtEnd = blockRemaining();
        blockEndsAtEnd = blockEndsMessage();
    }
    setThreadCharSource(own);
    announceBlock(static_cast<int>(ownBlock), ownBlockEnds);
    if (endedAt >= 0) {
        const bool runs = m_runs;
        reset();
        m_endedRuns = runs;
        return static_cast<long>(endedAt - kept);
    }
    m_inMessage = true;
    m_since = source.takeKept();
    if (m_since.size() > FOLLOW_RUNS) {
        // One step too long to keep (a line of countless tokens being discarded, a number of
        // countless digits): its rest is read as a discarded message's, from where the reader
        // stands in it.
        const bool inText = source.kindAtEnd() == CONTENT_TEXT || reader.readerState().lexeme.text != 0;
        NxCpReaderState rest;
        rest.discarding = true;
        rest.block = blockAtEnd;
        rest.blockEnds = blockEndsAtEnd;
        rest.lexeme.text = inText ? 1 : 0;
        rest.etat = blockAtEnd > 0 && blockEndsAtEnd ? STATE_EXECUTE : STATE_SKIP;
        rest.terminator = MESSAGE_END;
        m_state = rest;
        m_since.clear();
        m_runs = true;
    }
    return count;
}

} // namespace NxControlPanel
