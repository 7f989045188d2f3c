#pragma once
#include <functional>
#include <string>
#include <vector>

namespace pz {

// One thing the app store sells.
struct StoreProduct {
    std::string key;      // the store's product id, the item's ItemKey
    std::string title;    // "1000 coins"
    std::string price;    // as the store shows it: "$0.99"
    bool kept = false;    // bought once and kept (restored); else used up (coins)
};

// An app store. The app installs the one it ships (the test store here);
// tests install fakes. Game thread only.
class IStore {
public:
    virtual ~IStore() = default;
    // Shows the store's own purchase sheet for `product`; `done(true)` once it
    // is paid for, `done(false)` when it is cancelled. One sheet at a time: a
    // second call while one is up answers false at once.
    virtual void Purchase(const StoreProduct& product, std::function<void(bool bought)> done) = 0;
    // The kept products this player bought, from the store's own record, so a
    // new install gets them back.
    virtual std::vector<std::string> OwnedProducts() const = 0;
};

class Stores {
public:
    static void Install(IStore* store);  // none: the build has no store
    static IStore* Current();
};

}  // namespace pz
