/*
 * Builds a small dialog on its own canvas in the running scene when a page fails to open.
 * InstallLinkNotice hands ShowLinkNotice to Application as the open-failed callback. Each showing
 * creates its objects afresh and OK destroys them, so the lookup by name then finds nothing and a
 * later failure can show the note again.
 */
#include "scenes/LinkNotice.h"

#include "frame/DialogBox.h"
#include "platform/core/Engine.h"
#include "platform/scene/ObjectPath.h"
#include "platform/services/System.h"
#include "platform/scene/UI.h"
#include "scenes/PizzaSceneParts.h"
#include "scenes/SceneParts.h"

namespace pz::parts {

void InstallLinkNotice() { Application::SetOpenFailedNotice(ShowLinkNotice); }

void ShowLinkNotice(const std::string&) {
    // One note at a time.
    if (ResolvePath(Engine::Current(), "LinkNotice")) return;
    GameObject* root = GameObject::Create("LinkNotice");
    root->AddComponent<Canvas>()->sortingOrder = 1001;
    Image* dim = MakeImage("Cover", root, "art/ui_white", {1280, 720}, {0, 0}, true);
    dim->color = {0.23f, 0.14f, 0.1f, 0.55f};
    Image* panel = MakeImage("Panel", root, "art/dialog_panel", kDialogSize, {0, 0}, true);
    GameObject* p = &panel->gameObject();
    MakeText("Heading", p, "For grown-ups", 44, {520, 70}, PictureOffset(kDialogSize, 320, 51), kCream, true);
    MakeText("Message", p, "The page could not be opened.", 32, {600, 50}, PictureOffset(kDialogSize, 340, 170),
             kDarkText, true);
    MakeText("Why", p, "Is a web browser installed?", 32, {600, 50}, PictureOffset(kDialogSize, 340, 225),
             kDarkText, false);
    // The OK handler holds a Ref and tests it before destroying, so a click that comes after the
    // note has gone does nothing.
    Ref<GameObject> self(root);
    Button* ok = MakeButton("OkButton", p, "art/button_green", {290, 100}, PictureOffset(kDialogSize, 340, 350),
                            {"OK", 40, {200, 60}, {0, 6, 0}, kCream}, nullptr,
                            [self] { if (self) Destroy(self.get()); });
    // Escape closes it like any dialog.
    root->AddComponent<DialogBox>()->closeButton = ok;
}

}  // namespace pz::parts
