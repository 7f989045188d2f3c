/*
 * Runs the game frame by frame: Step advances the clocks, starts new components, routes input and
 * contacts, updates components and routines, draws, then carries out queued destruction. Handlers
 * run inside these passes and may create, destroy or switch off objects, so destruction and scene
 * loads are queued rather than done at once, and loops re-check what they hold. The flags awoken_,
 * live_ and started_ are set just before Awake, OnEnable and Start. Scenes own their root objects,
 * while the component, routine and input members hold Refs, which are tested before use.
 */
#include "platform/Engine.h"

#include <algorithm>
#include <cassert>
#include <chrono>

#include "platform/Camera.h"
#include "platform/Files.h"
#include "platform/Log.h"
#include "platform/Physics2D.h"
#include "platform/Rendering.h"
#include "platform/UI.h"

namespace pz {

Engine* Engine::current_ = nullptr;

namespace {
// Live engines, newest last; the newest is the current one whatever order they go in.
std::vector<Engine*>& LiveEngines() {
    static std::vector<Engine*> live;
    return live;
}
}  // namespace

Engine::Engine() : keepAlive_(std::make_unique<Scene>("DontDestroyOnLoad")) {
    // Marked as loaded from the start, so objects moved here count as live although this scene
    // never passes through Activate.
    keepAlive_->loaded_ = true;
    LiveEngines().push_back(this);
    current_ = this;
}

Engine::~Engine() {
    // Free objects while this engine is current, so their handlers (which may
    // call back into the engine) find it.
    current_ = this;
    for (auto& s : scenes_) UnloadScene(s.get());
    UnloadScene(keepAlive_.get());
    routines_.clear();
    auto& live = LiveEngines();
    std::erase(live, this);
    // With engines A, B and C made in that order, destroying B leaves C current, and destroying C
    // then makes A current.
    current_ = live.empty() ? nullptr : live.back();
}

Engine& Engine::Current() {
    assert(current_ && "no engine");
    return *current_;
}
bool Engine::HasCurrent() { return current_ != nullptr; }

// ---------------------------------------------------------------- scenes

void Engine::RegisterScene(const std::string& name, SceneBuilder builder) { builders_[name] = std::move(builder); }

void Engine::LoadScene(const std::string& name) {
    if (!HasScene(name)) {
        Debug::LogWarning("Scene '" + name + "' couldn't be loaded because it has not been added to the build.");
        return;
    }
    // The latest request wins: a load still pending is replaced, together with anything already
    // staged for it.
    pending_ = std::make_unique<PendingLoad>();
    pending_->name = name;
}

std::shared_ptr<AsyncOperation> Engine::LoadSceneAsync(const std::string& name) {
    auto op = std::make_shared<AsyncOperation>();
    if (!HasScene(name)) {
        Debug::LogWarning("Scene '" + name + "' couldn't be loaded because it has not been added to the build.");
        return op;  // never progresses
    }
    pending_ = std::make_unique<PendingLoad>();
    pending_->name = name;
    pending_->op = op;
    return op;
}

std::vector<Scene*> Engine::loadedScenes() const {
    std::vector<Scene*> out;
    for (auto& s : scenes_) out.push_back(s.get());
    out.push_back(keepAlive_.get());
    return out;
}

void Engine::DontDestroyOnLoad(GameObject* go) {
    if (!go) return;
    GameObject* root = go;
    // Only scene roots can change scene, so a child is detached first; it moves with its own
    // children and leaves its former parent behind.
    if (go->parent()) go->SetParent(nullptr, true);
    if (root->scene_ == keepAlive_.get()) return;
    Scene* from = root->scene_;
    if (!from) return;
    auto& v = from->roots_;
    for (auto it = v.begin(); it != v.end(); ++it)
        if (it->get() == root) {
            // Ownership passes to the keep-alive scene before the emptied entry is erased. The
            // erase invalidates the iterator, so the method returns straight after.
            keepAlive_->roots_.push_back(std::move(*it));
            v.erase(it);
            root->scene_ = keepAlive_.get();
            return;
        }
}

// Builds the requested scene without running any handler yet.
void Engine::StagePending() {
    auto& p = *pending_;
    p.staged = std::make_unique<Scene>(p.name);
    // While building_ is set, creationScene() returns the staged scene, so roots made by the
    // builder go there and not into the active scene.
    building_ = p.staged.get();
    builders_[p.name]();
    building_ = nullptr;
    if (p.op && preloadTasks) p.tasks = preloadTasks(*p.staged);
}

// A plain load is staged and activated in one call. An asynchronous one is only staged by its
// first call, at the end of a Step; later calls, near the start of the following Steps, each run a
// slice of its tasks until it may activate.
void Engine::ApplyPendingLoad() {
    if (!pending_) return;
    if (!pending_->staged) {
        StagePending();
        if (pending_->op) return;  // asynchronous: prepare on later frames
    }
    auto& p = *pending_;
    if (p.op) {
        // Prepare for a slice of this frame, then report progress.
        auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(8);
        while (p.done < p.tasks.size() && std::chrono::steady_clock::now() < until) p.tasks[p.done++]();
        // Preparation fills the first 0.9: 30 of 60 tasks done gives 0.45. Progress stays at 0.9
        // while allowSceneActivation is false and becomes 1 once the scene is active.
        p.op->progress = p.tasks.empty() ? 0.9f : 0.9f * float(p.done) / float(p.tasks.size());
        if (p.done < p.tasks.size() || !p.op->allowSceneActivation) return;
    }
    // The scene and operation are taken out and pending_ cleared before Activate, because the
    // handlers it runs may request another load, which a later reset would wipe out.
    auto staged = std::move(p.staged);
    auto op = p.op;
    pending_.reset();
    Activate(std::move(staged));
    if (op) { op->progress = 1; op->isDone = true; }
}

void Engine::Activate(std::unique_ptr<Scene> scene) {
    for (auto& s : scenes_) UnloadScene(s.get());
    scenes_.clear();
    // Input targets belong to the old scene's interface, so a press or focus begun there doesn't
    // carry over.
    pressedButton_ = nullptr;
    focusedField_ = nullptr;
    mouseTarget_ = nullptr;
    Scene* s = scene.get();
    s->loaded_ = true;
    for (auto& r : s->roots_) r->scene_ = s;
    scenes_.push_back(std::move(scene));
    active_ = s;
    // Created, then enabled handlers, object by object in hierarchy order.
    std::vector<GameObject*> roots;
    // Works on a copy of the root list, since a handler may add a root or move one to the
    // keep-alive scene and so change roots_ during the loop.
    for (auto& r : s->roots_) roots.push_back(r.get());
    for (auto* r : roots)
        if (r->activeSelf()) ActivateTree(*r);
    // Comes after the Awake and OnEnable calls of the new scene's active objects, but before their
    // Start, which waits for the start pass in Step.
    if (onSceneChanged) onSceneChanged(s->name);
}

void Engine::UnloadScene(Scene* s) {
    // Reads the last root afresh each time, so roots that handlers add to this scene during
    // unloading go too. DestroyTree normally removes the root itself; the pop handles one still in
    // place, so the loop can end.
    while (!s->roots_.empty()) {
        GameObject* r = s->roots_.back().get();
        DestroyTree(*r);
        if (!s->roots_.empty() && s->roots_.back().get() == r) s->roots_.pop_back();
    }
}

// ---------------------------------------------------------------- lifecycle

bool Engine::IsLive(const GameObject& go) const {
    // The scene is looked up on the topmost ancestor, because moving a tree between scenes updates
    // scene_ on its root alone.
    const GameObject* g = &go;
    while (g->parent_) g = g->parent_;
    return g->scene_ && g->scene_->loaded_;
}

void Engine::ComponentAdded(Component* c) {
    // Recorded even when the object is inactive or not yet loaded, as Step finds components
    // through this list; ActivateTree then wakes it later.
    components_.push_back(Ref<Component>(c));
    GameObject& go = c->gameObject();
    if (IsLive(go) && go.activeInHierarchy()) {
        c->awoken_ = true;
        c->Awake();
        if (c->enabled_ && !c->destroyPending()) { c->live_ = true; c->OnEnable(); }
    }
}

void Engine::ActivateTree(GameObject& go) {
    if (!go.activeSelf_ || go.destroyPending()) return;
    Ref<GameObject> keep(&go);
    // Components are walked by index because Awake or OnEnable may add more and reallocate the
    // vector. An added one that ComponentAdded has already woken is skipped by its flags. After
    // each handler the walk stops if the object was freed or switched off.
    for (size_t i = 0; i < go.components_.size(); ++i) {
        Component* c = go.components_[i].get();
        if (c->destroyPending()) continue;
        if (!c->awoken_) { c->awoken_ = true; c->Awake(); }
        if (!keep || !go.activeInHierarchy()) return;
        if (c->enabled_ && !c->live_) { c->live_ = true; c->OnEnable(); }
        if (!keep || !go.activeInHierarchy()) return;
    }
    for (size_t i = 0; i < go.children_.size(); ++i) ActivateTree(*go.children_[i]);
}

void Engine::DeactivateTree(GameObject& go) {
    for (auto& c : go.components_) {
        // Routines end here for good: activating the object again calls OnEnable but doesn't
        // restart them. Awake isn't repeated either, since awoken_ stays set.
        StopRoutinesOf(c.get());
        if (c->live_) { c->live_ = false; c->OnDisable(); }
    }
    for (size_t i = 0; i < go.children_.size(); ++i)
        if (go.children_[i]->activeSelf_) DeactivateTree(*go.children_[i]);
}

void Engine::EnableComponent(Component* c) {
    GameObject& go = c->gameObject();
    // On an inactive or unloaded object nothing happens yet; ActivateTree calls OnEnable when the
    // object comes up with the component still enabled.
    if (!IsLive(go) || !go.activeInHierarchy() || c->live_) return;
    if (!c->awoken_) { c->awoken_ = true; c->Awake(); }
    c->live_ = true;
    c->OnEnable();
}

void Engine::DisableComponent(Component* c) {
    if (!c->live_) return;
    c->live_ = false;
    c->OnDisable();
}

// ---------------------------------------------------------------- destroy

void Engine::Destroy(Object* obj) {
    if (!obj || obj->destroyPending_) return;
    // Only marks and queues the object; Step frees it after drawing, so pointers to it held by
    // running handlers stay usable until then. The mark also makes a second Destroy do nothing.
    obj->destroyPending_ = true;
    if (!HasCurrent()) return;
    Current().destroyQueue_.push_back(Ref<Object>(obj));
}

bool Engine::OnItsWayOut(const Component& c) {
    if (c.destroyPending()) return true;
    // Destroy marks just the object it is given, not its children, so the ancestors must be
    // checked as well.
    for (const GameObject* g = &c.gameObject(); g; g = g->parent())
        if (g->destroyPending()) return true;
    return false;
}

// Runs the closing handlers from the leaves up: children finish before their parent, and within
// one object the OnDisable calls come before the first OnDestroy. Components that never woke get
// no OnDestroy. Children stay owned by their parent and are freed with it; only a root is taken
// out of its container here.
void Engine::DestroyTree(GameObject& go) {
    Ref<GameObject> keep(&go);
    go.destroyPending_ = true;
    for (size_t i = 0; i < go.children_.size(); ++i) DestroyTree(*go.children_[i]);
    for (auto& c : go.components_) {
        StopRoutinesOf(c.get());
        if (c->live_) { c->live_ = false; c->OnDisable(); }
    }
    for (auto& c : go.components_)
        if (c->awoken_) c->OnDestroy();
    if (keep && !go.parent_) RemoveFromContainer(&go);
}

void Engine::RemoveFromContainer(GameObject* go) {
    // The object is moved into hold before the erase, so it is freed after the vector is whole
    // again and its destructors don't run in the middle of the erase.
    auto eraseFrom = [go](std::vector<std::unique_ptr<GameObject>>& v) {
        for (auto it = v.begin(); it != v.end(); ++it)
            if (it->get() == go) { auto hold = std::move(*it); v.erase(it); return true; }
        return false;
    };
    if (go->parent_) { eraseFrom(go->parent_->children_); return; }
    if (go->scene_) eraseFrom(go->scene_->roots_);
}

void Engine::DestroyNow(Object* obj) {
    if (auto* go = dynamic_cast<GameObject*>(obj)) {
        Ref<GameObject> keep(go);
        DestroyTree(*go);
        // A root has already been removed by DestroyTree, which leaves keep empty; a child is
        // still owned by its parent and is taken out here.
        if (keep) RemoveFromContainer(go);
        return;
    }
    if (auto* c = dynamic_cast<Component*>(obj)) {
        StopRoutinesOf(c);
        if (c->live_) { c->live_ = false; c->OnDisable(); }
        if (c->awoken_) c->OnDestroy();
        auto& v = c->gameObject().components_;
        for (auto it = v.begin(); it != v.end(); ++it)
            if (it->get() == c) { auto hold = std::move(*it); v.erase(it); break; }
    }
}

// ---------------------------------------------------------------- routines

RoutineId Engine::StartRoutine(Component* owner, Routine r) {
    // Returns 0 when nothing was started; real ids count up from 1.
    if (!r.valid()) return 0;
    if (!owner->gameObject().activeInHierarchy() || owner->destroyPending()) {
        Debug::LogWarning("Coroutine couldn't be started because the game object '" + owner->gameObject().name +
                          "' is inactive!");
        return 0;
    }
    RoutineId id = nextRoutine_++;
    auto e = std::make_unique<RoutineEntry>(RoutineEntry{id, Ref<Component>(owner), std::move(r)});
    // The routine may start others during Resume and so grow routines_; the entry is allocated on
    // its own, so this pointer stays valid.
    RoutineEntry* raw = e.get();
    routines_.push_back(std::move(e));
    raw->routine.Resume();  // runs up to its first wait, within this call
    return id;
}

void Engine::StopRoutine(RoutineId id) {
    for (auto& e : routines_)
        if (e && e->id == id) e->owner = nullptr;  // swept on the next pass
}

void Engine::StopRoutinesOf(const Component* owner) {
    // Entries are only disowned, not erased, because a routine may stop itself or its component
    // while it runs, and erasing would destroy the routine under its own feet.
    for (auto& e : routines_)
        if (e && e->owner.get() == owner) e->owner = nullptr;
}

size_t Engine::routineCount() const {
    size_t n = 0;
    for (auto& e : routines_)
        if (e && e->owner && !e->routine.done()) ++n;
    return n;
}

void Engine::ResumeRoutines() {
    // Routines started during this pass have already run to their first wait, so the count is
    // fixed beforehand and they are first looked at next frame.
    size_t n = routines_.size();
    for (size_t i = 0; i < n && i < routines_.size(); ++i) {
        RoutineEntry* e = routines_[i].get();
        if (!e->owner || e->routine.done()) continue;
        if (!e->owner->gameObject().activeInHierarchy()) { e->owner = nullptr; continue; }
        if (e->routine.ReadyToResume()) e->routine.Resume();
    }
    // Sweep finished and stopped routines, but never one that is running now.
    std::erase_if(routines_, [](const std::unique_ptr<RoutineEntry>& e) { return !e->owner || e->routine.done(); });
}

// ---------------------------------------------------------------- input

namespace {
// Canvas coordinates have their origin at the screen's centre: on a 1280 by 720 screen, (640, 360)
// becomes (0, 0) and (0, 0) becomes (-640, -360).
Vector2 ScreenToCanvas(Vector2 s) { return {s.x - Screen::width * 0.5f, s.y - Screen::height * 0.5f}; }

void CollectGraphics(GameObject& go, std::vector<Graphic*>& out) {
    if (!go.activeInHierarchy() || go.destroyPending()) return;
    // An object's graphics go in before its children's, so children are drawn over their parent
    // and are hit first.
    for (auto* g : go.GetComponents<Graphic>())
        if (g->enabled()) out.push_back(g);
    for (auto& ch : go.children()) CollectGraphics(*ch, out);
}
}  // namespace

std::vector<Graphic*> Engine::GraphicsInDrawOrder() const {
    std::vector<Canvas*> canvases;
    for (Scene* s : loadedScenes())
        for (auto& r : s->roots())
            for (auto* c : r->GetComponentsInChildren<Canvas>())
                if (!c->gameObject().parent() || !c->gameObject().parent()->GetComponentInParent<Canvas>())
                    canvases.push_back(c);
    // Nested canvases were left out above, since CollectGraphics reaches their graphics through
    // the outer canvas and would list them twice. The stable sort keeps scene order among equal
    // sortingOrder values, so the keep-alive scene's canvases come out on top.
    std::stable_sort(canvases.begin(), canvases.end(),
                     [](Canvas* a, Canvas* b) { return a->sortingOrder < b->sortingOrder; });
    std::vector<Graphic*> out;
    for (auto* c : canvases) CollectGraphics(c->gameObject(), out);
    return out;
}

Graphic* Engine::GraphicAt(Vector2 screen) const {
    Vector2 p = ScreenToCanvas(screen);
    auto all = GraphicsInDrawOrder();
    // Searched from the back, as the graphic drawn last lies on top.
    for (auto it = all.rbegin(); it != all.rend(); ++it)
        if ((*it)->raycastTarget && (*it)->canvasRect().Contains(p)) return *it;
    return nullptr;
}

Collider2D* Engine::ColliderAt(Vector2 screen) const {
    Camera* cam = Camera::main();
    Vector3 w = cam ? cam->ScreenToWorldPoint({screen.x, screen.y, 0})
                    : Vector3{screen.x - Screen::width * 0.5f, screen.y - Screen::height * 0.5f, 0};
    Collider2D* best = nullptr;
    int bestOrder = 0;
    for (auto* c : FindObjectsOfType<Collider2D>()) {
        if (!c->enabled() || !c->worldRect().Contains(w.xy())) continue;
        auto* sr = c->gameObject().GetComponent<SpriteRenderer>();
        int order = sr ? sr->sortingOrder : 0;
        // The !best test lets the first hit in whatever its order, so a lone sprite at -5 is still
        // found although bestOrder starts at 0. On a tie the later collider wins.
        if (!best || order >= bestOrder) { best = c; bestOrder = order; }
    }
    return best;
}

void Engine::RouteInput() {
    pressedThisFrame_ = releasedThisFrame_ = false;
    keysUp_ = std::move(keysUpQueue_);
    keysUpQueue_.clear();
    // The queue is emptied before any handler runs, so events queued by a handler wait for the
    // next frame.
    auto events = std::move(pointerQueue_);
    pointerQueue_.clear();
    for (const auto& ev : events) {
        pointer_ = ev.screen;
        if (ev.kind == PointerEvent::Kind::Press) {
            if (held_) continue;
            held_ = true;
            pressedThisFrame_ = true;
            // A press anywhere ends the current edit, even on the same field, and onEndEdit runs
            // before the press reaches its new target.
            if (focusedField_) {
                focusedField_->focused_ = false;
                if (focusedField_->onEndEdit) focusedField_->onEndEdit(focusedField_->text);
                focusedField_ = nullptr;
            }
            if (Graphic* g = GraphicAt(ev.screen)) {
                GameObject& go = g->gameObject();
                // The search goes up through the parents, so pressing a label inside a button
                // presses the button. A graphic with no usable button or field still swallows the
                // press and shields the colliders behind it.
                if (auto* b = go.GetComponentInParent<Button>(); b && b->interactable && b->isActiveAndEnabled()) {
                    b->pressed_ = true;
                    pressedButton_ = b;
                } else if (auto* f = go.GetComponentInParent<InputField>(); f && f->interactable) {
                    f->focused_ = true;
                    focusedField_ = f;
                }
                continue;  // the interface caught it
            }
            if (Collider2D* c = ColliderAt(ev.screen)) {
                mouseTarget_ = &c->gameObject();
                for (auto* comp : c->gameObject().GetComponents<Component>())
                    if (comp->isActiveAndEnabled()) comp->OnMouseDown();
            }
        } else if (ev.kind == PointerEvent::Kind::Release) {
            if (!held_) continue;
            held_ = false;
            releasedThisFrame_ = true;
            if (Button* b = pressedButton_.get()) {
                b->pressed_ = false;
                pressedButton_ = nullptr;
                // The click counts only if the release lands on the button that was pressed;
                // sliding off before letting go cancels it.
                Graphic* g = GraphicAt(ev.screen);
                if (g && g->gameObject().GetComponentInParent<Button>() == b) b->Click();
            }
            if (GameObject* t = mouseTarget_.get()) {
                // The object that took the press gets OnMouseUp wherever the pointer is released.
                // The target is cleared first, so handlers see no drag in progress.
                mouseTarget_ = nullptr;
                for (auto* comp : t->GetComponents<Component>())
                    if (comp->isActiveAndEnabled()) comp->OnMouseUp();
            }
        }
    }
    // Drag calls come once a frame while held, including the frame of the press, whether or not
    // the pointer moved.
    if (held_)
        if (GameObject* t = mouseTarget_.get())
            for (auto* comp : t->GetComponents<Component>())
                if (comp->isActiveAndEnabled()) comp->OnMouseDrag();
    if (InputField* f = focusedField_.get()) {
        // Backspaces are applied before the typed text, whatever order they were queued in within
        // the frame. Without a focused field both are dropped below.
        for (; backspaces_ > 0; --backspaces_) f->Backspace();
        if (!textQueue_.empty()) f->Type(textQueue_);
    }
    backspaces_ = 0;
    textQueue_.clear();
}

// ---------------------------------------------------------------- triggers

namespace {
// One key per pair of colliders, whichever comes first.
std::pair<const void*, const void*> PairKey(const Collider2D* a, const Collider2D* b) {
    return a < b ? std::make_pair((const void*)a, (const void*)b) : std::make_pair((const void*)b, (const void*)a);
}
}  // namespace

// Compares this frame's overlaps with contacts_ from the last pass: new pairs get enter (phase 0),
// continuing ones stay (1), ended ones exit (2). Pairs are collected before any handler runs, so a
// handler that moves an object affects the next pass, not this one.
void Engine::UpdateTriggers() {
    auto all = FindObjectsOfType<Collider2D>();
    std::erase_if(all, [](Collider2D* c) { return !c->enabled(); });
    auto tell = [](Collider2D* a, Collider2D* b, int phase) {
        Ref<Collider2D> ra(a), rb(b);
        for (auto* comp : a->gameObject().GetComponents<Component>()) {
            if (!ra || !rb) return;
            if (!comp->isActiveAndEnabled()) continue;
            if (phase == 0) comp->OnTriggerEnter2D(*b);
            else if (phase == 1) comp->OnTriggerStay2D(*b);
            else comp->OnTriggerExit2D(*b);
        }
    };
    std::set<std::pair<const void*, const void*>> before, now;
    // Pairs with a freed collider are left out, so a new collider at a reused address isn't
    // mistaken for one already touching.
    for (auto& [ra, rb] : contacts_)
        if (ra && rb) before.insert(PairKey(ra.get(), rb.get()));
    std::vector<std::pair<Ref<Collider2D>, Ref<Collider2D>>> touching;
    for (size_t i = 0; i < all.size(); ++i)
        for (size_t j = i + 1; j < all.size(); ++j) {
            Collider2D *a = all[i], *b = all[j];
            // A pair needs at least one trigger; two solid colliders report nothing.
            if (!a->isTrigger && !b->isTrigger) continue;
            if (&a->gameObject() == &b->gameObject()) continue;
            if (!a->worldRect().Overlaps(b->worldRect())) continue;
            now.insert(PairKey(a, b));
            touching.emplace_back(a, b);
        }
    // Contacts that ended (an object that went away ends its contacts too).
    for (auto& [ra, rb] : contacts_) {
        Collider2D *a = ra.get(), *b = rb.get();
        if (!a || !b || now.count(PairKey(a, b))) continue;
        tell(a, b, 2);
        if (ra && rb) tell(b, a, 2);
    }
    for (auto& [ra, rb] : touching) {
        Collider2D *a = ra.get(), *b = rb.get();
        if (!a || !b) continue;
        int phase = before.count(PairKey(a, b)) ? 1 : 0;
        tell(a, b, phase);
        if (ra && rb) tell(b, a, phase);
    }
    contacts_ = std::move(touching);
}

// ---------------------------------------------------------------- the frame

namespace {
// Objects marked by Destroy stay in components_ until the end of the frame; this keeps their
// Start, Update and LateUpdate from running meanwhile.
bool Runnable(const Component* c) { return c->isActiveAndEnabled() && !Engine::OnItsWayOut(*c); }
}  // namespace

void Engine::Step(double realSeconds) {
    // Clocks.
    frameCount++;
    handOver_->BeginFrame(frameCount);
    // With the default cap, a 2 second stall advances the clocks by a third of a second, and a
    // negative input counts as 0. A timeScale of 0 stops time but not unscaledTime.
    unscaledDeltaTime = float(std::min<double>(std::max(realSeconds, 0.0), maxDeltaTime));
    deltaTime = unscaledDeltaTime * timeScale;
    time += deltaTime;
    unscaledTime += unscaledDeltaTime;

    // 1. An asynchronous load prepares its scene a slice at a time.
    if (pending_ && pending_->op && pending_->staged) ApplyPendingLoad();

    // 2. First-frame handlers.
    for (size_t i = 0; i < components_.size(); ++i) {
        Component* c = components_[i].get();
        if (c && !c->started_ && c->live_ && Runnable(c)) {
            c->started_ = true;
            c->Start();
        }
    }

    // 3. Pointer and keys.  4. Trigger contacts.
    RouteInput();
    UpdateTriggers();

    // Results other threads handed over during earlier frames.
    handOver_->Drain();

    // 5. Per-frame handlers.
    size_t n = components_.size();
    for (size_t i = 0; i < n; ++i) {
        Component* c = components_[i].get();
        if (c && c->started_ && c->live_ && Runnable(c)) c->Update();
    }

    // 6. Routines, delayed calls; then late handlers (tweens, animators).
    ResumeRoutines();
    n = components_.size();
    for (size_t i = 0; i < n; ++i) {
        Component* c = components_[i].get();
        if (c && c->started_ && c->live_ && Runnable(c)) c->LateUpdate();
    }

    // 7. Draw.
    if (render) render();

    // 8. Destroy what was destroyed during the frame.
    while (!destroyQueue_.empty()) {
        // OnDestroy may destroy further objects, so the batch is moved out and the outer loop
        // repeats until none are left. An entry already freed along with its parent gives null and
        // is skipped.
        auto queue = std::move(destroyQueue_);
        destroyQueue_.clear();
        for (auto& r : queue)
            if (Object* o = r.get()) DestroyNow(o);
    }
    // Empty entries are dropped only here, since removing them during the passes above would shift
    // the indexes those loops rely on.
    std::erase_if(components_, [](const Ref<Component>& r) { return !r; });

    // 9. A scene change asked for during the frame.
    if (pending_ && !(pending_->op && pending_->staged)) ApplyPendingLoad();
}

// ---------------------------------------------------------------- services

void Engine::SetDataFolder(const std::string& folder) {
    dataFolder_ = folder;
    // Drops the open store so that the next settings() call opens the one in the new folder.
    // References obtained from settings() before this are no longer valid.
    settings_.reset();
}

const std::string& Engine::dataFolder() {
    // The default folder is looked up on first use, which lets SetDataFolder choose another
    // beforehand.
    if (dataFolder_.empty()) dataFolder_ = Files::DefaultDataFolder();
    return dataFolder_;
}

SettingsStore& Engine::settings() {
    if (!settings_) settings_ = std::make_unique<SettingsStore>(Files::Join(dataFolder(), "settings.json"));
    return *settings_;
}

}  // namespace pz
