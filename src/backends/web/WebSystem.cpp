/*
 * Hands an address to the host only once WebLinks accepts it, and logs a warning both when it is
 * refused and when the host returns 0.
 */
#include "backends/web/WebSystem.h"

#include "backends/web/WebHost.h"
#include "platform/core/Log.h"
#include "platform/services/WebLinks.h"

namespace pz {

void WebSystem::OpenURL(const std::string& url) {
    if (!WebLinks::IsOpenable(url)) {
        Debug::LogWarning("not opening '" + WebLinks::Printable(url) + "': only http and https addresses are opened");
        return;
    }
    if (!pizza_host_open_url(url.data(), url.size()))
        Debug::LogWarning("could not open '" + WebLinks::Printable(url) + "': the page did not open it");
}

}  // namespace pz
