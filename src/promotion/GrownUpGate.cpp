#include "promotion/GrownUpGate.h"

#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/Time.h"
#include "platform/services/WebLinks.h"

namespace pz {

void GrownUpGate::Update() {
    if (holdButton && holdButton->pressed()) held_ += Time::unscaledDeltaTime();
    else held_ = 0;
    if (holdFill) holdFill->SetFillAmount(held_ / holdSeconds);
    if (held_ < holdSeconds) return;
    Debug::Log("Grown-up gate: answered; opening " + WebLinks::Printable(url));
    auto go = std::move(open);
    open = nullptr;
    Destroy(&gameObject());
    if (go) go();
}

void GrownUpGate::Close() {
    Debug::Log("Grown-up gate: closed; not opening " + WebLinks::Printable(url));
    open = nullptr;
    Destroy(&gameObject());
}

}  // namespace pz
