/*
 * Acts out a store purchase. Purchase puts up a sheet whose two buttons both end in Finish, which
 * takes the sheet down, records a purchase if there was one and calls done. Owned keys and a
 * purchase count are held in memory, read from a JSON file at construction and written back after
 * a purchase. One sheet is up at a time, and sheet_ is what tells. Trouble with the file is logged
 * and does not undo a purchase.
 */
#include "backends/sandbox_ads/SandboxStore.h"

#include <cstdlib>

#include "backends/sandbox_ads/SandboxCards.h"
#include "platform/core/Engine.h"
#include "platform/data/Files.h"
#include "platform/data/Json.h"
#include "platform/core/Log.h"
#include "platform/scene/UI.h"

namespace pz::sandbox {

namespace {

constexpr const char* kHostName = "TestStore";

Button* AddButton(GameObject* parent, const char* name, const char* art, const std::string& word, Vector2 at,
                  std::function<void()> onClick) {
    Image* img = AddImage(parent, name, Sprite(art), {280, 110}, at);
    img->raycastTarget = true;
    AddText(&img->gameObject(), "Label", word, 36, true, {0, 4}, {250, 60}, "#ffffff");
    auto* b = img->gameObject().AddComponent<Button>();
    b->AddListener(std::move(onClick));
    return b;
}

}  // namespace

namespace {
// The folder part of a path ("" for a bare name), without trailing slashes.
std::string FolderOf(const std::string& path) {
    // Trailing slashes are skipped before the last separator is sought, so "/data/save/" gives
    // "/data" and not "/data/save". A path of slashes alone gives "/", as does "/data".
    size_t end = path.find_last_not_of('/');
    if (end == std::string::npos) return path.empty() ? std::string() : std::string(1, '/');
    size_t slash = path.rfind('/', end);
    if (slash == std::string::npos) return {};
    if (slash == 0) return std::string(1, '/');
    return std::string(path.begin(), path.begin() + std::ptrdiff_t(slash));
}
}  // namespace

std::string SandboxStore::RecordPathFor(const std::string& dataFolder) {
    // A non-empty environment variable replaces the whole path, file name included.
    if (const char* env = std::getenv("PIZZA_TEST_STORE"); env && *env) return env;
    // The record goes beside the data folder, not inside it, so deleting that folder leaves
    // purchases in place: "/data/save" leads to "/data/pizza-chef-test-store/purchases.json". A
    // bare folder name has no parent part, and the current folder is used.
    std::string parent = FolderOf(dataFolder);
    if (parent.empty()) parent = std::string(1, '.');  // a plain literal trips a false GCC 12 warning here
    return Files::Join(Files::Join(parent, "pizza-chef-test-store"), "purchases.json");
}

SandboxStore::SandboxStore(Engine& engine, std::string recordPath)
    : engine_(&engine), recordPath_(std::move(recordPath)) {
    ReadRecord();
}

SandboxStore::~SandboxStore() {
    // The sheet's parent is the canvas object made in Purchase, so destroying the parent removes
    // both.
    if (GameObject* s = sheet_.get(); s && Engine::HasCurrent() && &Engine::Current() == engine_)
        Destroy(s->parent() ? s->parent() : s);
}

void SandboxStore::ReadRecord() {
    // No file is the normal first run, so nothing is logged.
    if (!Files::Exists(recordPath_)) return;
    std::string text, error;
    if (!Files::ReadAllText(recordPath_, text, error, kMaxRecordBytes)) {
        Debug::LogWarning("Test store: cannot read its record " + recordPath_ + ": " + error +
                          "; nothing is restored");
        return;
    }
    // With exceptions turned off, bad JSON comes back as a discarded value, which the next check
    // catches.
    Json record = Json::parse(text, nullptr, false);
    if (record.is_discarded() || !record.is_object() || !record.contains("owned") || !record["owned"].is_array()) {
        Debug::LogWarning("Test store: its record " + recordPath_ + " is not one it wrote; nothing is restored");
        return;
    }
    // Entries that are not strings, are empty or are longer than 64 bytes are skipped one by one;
    // the rest still count.
    for (const Json& key : record["owned"])
        if (key.is_string() && !key.get<std::string>().empty() && key.get<std::string>().size() <= 64)
            owned_.insert(key.get<std::string>());
    if (record.contains("purchases") && record["purchases"].is_number_integer())
        purchases_ = record["purchases"].get<int>();
}

void SandboxStore::WriteRecord() const {
    Json record = Json::object();
    record["note"] = "The test store's own record: no money was ever taken.";
    record["owned"] = Json::array();
    for (const std::string& key : owned_) record["owned"].push_back(key);
    record["purchases"] = purchases_;
    std::string error;
    // Empty for a bare file name, in which case there is no folder to make.
    std::string folder = FolderOf(recordPath_);
    if (!folder.empty() && !Files::EnsurePrivateFolder(folder, error)) {
        Debug::LogWarning("Test store: cannot make the folder for its record: " + error +
                          "; the purchase counts for this run only");
        return;
    }
    // The whole record is rewritten each time. A failure here leaves owned_ and purchases_ as they
    // are in memory.
    if (!Files::WriteAllTextAtomic(recordPath_, record.dump(2) + "\n", error))
        Debug::LogWarning("Test store: cannot write its record " + recordPath_ + ": " + error +
                          "; the purchase counts for this run only");
}

std::vector<std::string> SandboxStore::OwnedProducts() const { return {owned_.begin(), owned_.end()}; }

bool SandboxStore::SheetShowing() const { return bool(sheet_); }

void SandboxStore::Purchase(const StoreProduct& product, std::function<void(bool bought)> done) {
    // A refusal calls done(false) before Purchase returns; otherwise done waits for a button.
    // Callers must cope with both.
    if (SheetShowing() || !Engine::HasCurrent() || !Engine::Current().creationScene()) {
        if (done) done(false);
        return;
    }
    // Finish needs the product long after this call, so it is copied from the reference.
    current_ = product;
    done_ = std::move(done);

    auto* host = GameObject::Create(kHostName);
    DontDestroyOnLoad(host);
    host->AddComponent<Canvas>()->sortingOrder = kSheetOrder;
    // The dim cover catches every tap, so nothing of the game is pressed under the sheet.
    auto* sheet = GameObject::Create("Sheet", host);
    Image* cover = AddImage(sheet, "Cover", Sprite("art/ui_white"), {1280, 720}, {0, 0});
    cover->color = FromHex("#3d3d3d");
    cover->color.a = 0.7f;
    cover->raycastTarget = true;
    Image* panel = AddImage(sheet, "Panel", Sprite("art/test_store_sheet"), {760, 520}, {0, 20});
    panel->raycastTarget = true;
    GameObject* p = &panel->gameObject();
    AddText(p, "Title", "Test purchase", 52, true, {0, 195}, {640, 70});
    AddText(p, "Product", product.title, 44, true, {0, 105}, {640, 60});
    AddText(p, "Price", product.price, 40, false, {0, 50}, {400, 56});
    AddText(p, "Note", "This is a test store. No money is taken.", 30, false, {0, -15}, {680, 44});
    AddText(p, "Kept", product.kept ? "Kept on this account and restored on a new install."
                                    : "Used up once it is given.",
            24, false, {0, -60}, {680, 36});
    SandboxStore* self = this;
    AddButton(p, "BuyButton", "art/button_green", "Buy (test)", {-160, -165}, [self] { self->Finish(true); });
    AddButton(p, "CancelButton", "art/button_red", "Cancel", {160, -165}, [self] { self->Finish(false); });
    // From here SheetShowing() is true, which turns away a second Purchase and lets Finish act.
    sheet_ = sheet;
    Debug::Log("Test store: purchase sheet for '" + product.key + "'");
}

void SandboxStore::Finish(bool bought) {
    // Only the first button press counts, since sheet_ is cleared below.
    if (!SheetShowing()) return;
    GameObject* sheet = sheet_.get();
    Destroy(sheet->parent() ? sheet->parent() : sheet);
    sheet_ = nullptr;
    if (bought) {
        // Any purchase raises the count, but only a kept product joins the owned set and is
        // restored later.
        ++purchases_;
        if (current_.kept) owned_.insert(current_.key);
        WriteRecord();
        Debug::Log("Test store: '" + current_.key + "' bought (a test: no money taken)");
    } else {
        Debug::Log("Test store: '" + current_.key + "' cancelled");
    }
    // Taken out and cleared before the call, so done can start another Purchase without its new
    // callback being wiped afterwards.
    auto done = std::move(done_);
    done_ = nullptr;
    if (done) done(bought);
}

}  // namespace pz::sandbox
