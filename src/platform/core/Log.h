#pragma once
#include <string>
#include <vector>

namespace pz {

enum class LogLevel { Info, Warning };

struct LogEntry {
    LogLevel level;
    std::string text;
};

// Where debug log lines go. The default writes to standard error.
class ILogSink {
public:
    virtual ~ILogSink() = default;
    virtual void Write(const LogEntry& entry) = 0;
};

class Debug {
public:
    static void Log(const std::string& text);
    static void LogWarning(const std::string& text);
    // nullptr restores the standard-error sink.
    static void SetSink(ILogSink* sink);
};

// Collects every line while alive; tests read it.
class LogCapture : public ILogSink {
public:
    LogCapture();
    ~LogCapture() override;
    void Write(const LogEntry& entry) override { entries.push_back(entry); }
    bool Contains(const std::string& fragment) const;
    int Count(const std::string& fragment) const;
    std::vector<LogEntry> entries;
};

}  // namespace pz
