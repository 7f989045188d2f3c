/*
 * Accepts every report and does nothing with it; the one shared object is built on the first
 * Instance() call and holds no state.
 */
#include "state/LogEvents.h"

namespace pz {

LogEvents& LogEvents::Instance() {
    static LogEvents instance;
    return instance;
}

void LogEvents::EventStarted(const std::string&, const std::string&, const std::string&) {}
void LogEvents::EventCompleted(const std::string&, const std::string&, const std::string&) {}
void LogEvents::EventFailed(const std::string&, const std::string&, const std::string&) {}
void LogEvents::Event(const std::string&, const std::string&, const std::string&) {}

}  // namespace pz
