#pragma once
#include <string>

namespace pz {

// Analytics facade. The frame reports its moments here; this game has no
// analytics back end, so every report is dropped.
class LogEvents {
public:
    static LogEvents& Instance();

    void EventStarted(const std::string& SceneName, const std::string& Identifier, const std::string& value);
    void EventCompleted(const std::string& SceneName, const std::string& Identifier, const std::string& value);
    void EventFailed(const std::string& SceneName, const std::string& Identifier, const std::string& value);
    void Event(const std::string& SceneName, const std::string& Identifier, const std::string& value);
};

}  // namespace pz
