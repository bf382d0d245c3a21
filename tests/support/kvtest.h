// Test support: recording assertion and data-check handlers, trace capture.
#ifndef KVTEST_H
#define KVTEST_H

#include <ostream>
#include <sstream>
#include <string>
#include <vector>
#include "kvutils.h"
#include "xrect.h"

struct KvCheckRecord
{
    std::string file;
    int line;
};

// Test programs record every failed assertion and data check instead of showing
// a box; the code under test goes on as if the check had passed. A recorder
// starts a clean record and reads it.
void KvInstallRecorders();

class KvAssertRecorder
{
public:
    KvAssertRecorder();
    // Reading the assertions marks them checked by the test.
    const std::vector<KvCheckRecord>& Asserts() const;
    const std::vector<KvCheckRecord>& DataChecks() const;
    size_t AssertCount() const { return Asserts().size(); }
    size_t DataCheckCount() const { return DataChecks().size(); }
    void Clear();
};

// Every test fails when an assertion fired that it did not check (through a recorder's
// Asserts, AssertCount or Clear), or when tracked blocks made since it started are still live
// at its end (the test main's listener). A test that lets assertions pass unchecked on
// purpose, or keeps blocks on purpose, says so.
void KvExpectAsserts();
void KvKeepBlocks();
// For the listener: starts a test's record (recorders cleared); then what the test left
// unchecked, as text ("" when nothing).
void KvStartTestRecord();
std::string KvUncheckedAsserts();
std::string KvLiveBlocks();

// Collects every trace text while it lives.
class KvTraceCapture
{
public:
    KvTraceCapture();
    ~KvTraceCapture();
    std::string Text() const;
    void Clear();

private:
    XTraceSink m_previous;
};

// The words streamed one after another, separated by spaces: the lines of test call logs.
template <class First, class... Rest>
std::string KvWords(const First& first, const Rest&... rest)
{
    std::ostringstream text;
    text << first;
    ((text << ' ' << rest), ...);
    return text.str();
}

// The calls a test saw, each entry its words separated by spaces.
class KvCallLog
{
public:
    template <class... A>
    void Note(const A&... words)
    {
        m_calls.push_back(KvWords(words...));
    }
    // The entries so far joined by "; "; the log starts again.
    std::string Take()
    {
        std::string joined;
        for (const std::string& entry : m_calls)
            joined += (joined.empty() ? "" : "; ") + entry;
        m_calls.clear();
        return joined;
    }

    std::vector<std::string> m_calls;
};

// Failure messages show rectangles by their four edges and points by their coordinates.
inline void PrintTo(const XRect& r, std::ostream* out)
{
    *out << "{" << r.left << ", " << r.top << ", " << r.right << ", " << r.bottom << "}";
}

inline void PrintTo(const XPoint& p, std::ostream* out)
{
    *out << "(" << p.x << ", " << p.y << ")";
}

// The tracked blocks made since serial that are still alive, as the leak report
// lists them (empty when none).
std::string KvLeaksSince(unsigned long long serial);

#endif
