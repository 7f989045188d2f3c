/*
 * Sends each debug line to one current sink, which is standard error until another is set.
 * Captures stack on top of it: creating one makes it the sink, and destroying it hands the role to
 * the newest capture still alive.
 */
#include "platform/core/Log.h"

#include <cstdio>
#include <vector>

namespace pz {

namespace {
class StderrSink : public ILogSink {
public:
    void Write(const LogEntry& e) override {
        std::fprintf(stderr, "%s%s\n", e.level == LogLevel::Warning ? "warning: " : "", e.text.c_str());
    }
};
StderrSink gStderr;
ILogSink* gSink = &gStderr;
// Live captures, newest last, so they may end in any order.
std::vector<LogCapture*>& Captures() {
    static std::vector<LogCapture*> live;
    return live;
}
}  // namespace

void Debug::Log(const std::string& text) { gSink->Write({LogLevel::Info, text}); }
void Debug::LogWarning(const std::string& text) { gSink->Write({LogLevel::Warning, text}); }
void Debug::SetSink(ILogSink* sink) { gSink = sink ? sink : &gStderr; }

LogCapture::LogCapture() {
    Captures().push_back(this);
    Debug::SetSink(this);
}

LogCapture::~LogCapture() {
    auto& live = Captures();
    std::erase(live, this);
    // A capture that ends while a newer one is the sink leaves that one in place.
    if (gSink == this) Debug::SetSink(live.empty() ? nullptr : live.back());
}

bool LogCapture::Contains(const std::string& fragment) const { return Count(fragment) > 0; }

// Counts matching entries, so a line holding the fragment twice adds one.
int LogCapture::Count(const std::string& fragment) const {
    int n = 0;
    for (const auto& e : entries)
        if (e.text.find(fragment) != std::string::npos) ++n;
    return n;
}

}  // namespace pz
