#pragma once
#include <string>

namespace pz::parts {

// A short note for the grown-up when a web page could not be opened (no web
// browser on this machine): over everything, with an OK that closes it.
void ShowLinkNotice(const std::string& url);
void InstallLinkNotice();

}  // namespace pz::parts
