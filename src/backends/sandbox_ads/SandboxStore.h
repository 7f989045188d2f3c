#pragma once
#include <functional>
#include <set>
#include <string>
#include <vector>

#include "platform/core/Object.h"
#include "platform/services/Store.h"

namespace pz {
class Engine;
class GameObject;
}

namespace pz::sandbox {

// The test store: a purchase sheet that says it is a test (no money is taken),
// and a record of the kept products bought, in a file of its own outside the
// game's data folder, as a real store keeps them with the player's account.
// The sheet is "TestStore/Sheet" on a keep-alive canvas above everything:
// "Sheet/Panel/BuyButton" completes the purchase, "Sheet/Panel/CancelButton"
// does not.
class SandboxStore : public IStore {
public:
    static constexpr int kSheetOrder = 32500;
    static constexpr size_t kMaxRecordBytes = 64 * 1024;

    SandboxStore(Engine& engine, std::string recordPath);
    ~SandboxStore() override;

    void Purchase(const StoreProduct& product, std::function<void(bool bought)> done) override;
    std::vector<std::string> OwnedProducts() const override;

    bool SheetShowing() const;
    const std::string& recordPath() const { return recordPath_; }

    // Where the record lives for a data folder: $PIZZA_TEST_STORE when set,
    // else "pizza-chef-test-store/purchases.json" beside the data folder.
    static std::string RecordPathFor(const std::string& dataFolder);

private:
    void Finish(bool bought);
    void ReadRecord();
    void WriteRecord() const;

    Engine* engine_;
    std::string recordPath_;
    std::set<std::string> owned_;
    int purchases_ = 0;
    StoreProduct current_;
    std::function<void(bool)> done_;
    Ref<GameObject> sheet_;
};

}  // namespace pz::sandbox
