/*
 * Opens popups by class name and closes them. OpenByClass starts OpenRoutine on a helper object
 * that outlives scene loads; the routine makes sure the popup list and canvas are at hand, finds
 * and checks the entry, and only then creates the optional dark backdrop and the popup. The list
 * and canvas are kept per world in Shared, so later opens can reuse them. The popup holds its
 * backdrop, so that both close and toggle together.
 */
#include "game/UI/PopupSystem/BasePopup.h"

#include "engine/platform/Log.h"
#include "engine/scene/DataError.h"
#include "engine/scene/ResourceLoad.h"
#include "engine/scene/SceneBuilder.h"
#include "engine/scene/Transform.h"
#include "engine/scene/World.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

namespace UI::PopupSystem {

namespace {

// Runs the opens: a hidden object of its own that survives level loads, so an open that
// waits for the list is not cut short by the scene that asked for it.
class PopupOpener : public Engine::Component {
public:
    // One opener per world, made on first use and made again if its object is gone.
    static PopupOpener& Of(Engine::World& world) {
        auto& slot = world.Global<Engine::Ref<PopupOpener>>();
        if (!slot) {
            Engine::SceneObject& object = world.CreateObject("PopupOpener");
            object.MarkSurvivesLoads();
            slot.Reset(&object.AddComponent<PopupOpener>());
        }
        return *slot;
    }
};

}  // namespace

BasePopup::Shared& BasePopup::SharedOf(Engine::World& world) {
    return world.Global<Shared>();
}

// onOpened or onFailed may come frames later, when the list still has to load. The name and
// callbacks are moved into the routine, which keeps them alive until it ends.
void BasePopup::OpenByClass(std::string fullClassName, std::function<void(BasePopup&)> onOpened, bool darkenBackground,
                            std::function<void()> onFailed) {
    Engine::World& world = Engine::World::Current();
    PopupOpener::Of(world).StartRoutine(
        OpenRoutine(std::move(fullClassName), std::move(onOpened), darkenBackground, std::move(onFailed)));
}

std::shared_ptr<PopupListSO> BasePopup::LoadCheckedList(Engine::World& world) {
    const std::string file = std::string("resources/") + NAME_OF_POPUP_LIST_RESOURCE + ".json";
    auto list = PopupListSO::FromJson(Engine::Assets::ReadJson(file), file);
    Engine::SceneBuilder builder(world);
    for (const auto& popup : list->Popups()) builder.CheckTemplate(*popup);
    return list;
}

// Filling the list beforehand lets OpenRoutine skip its wait. If loading throws, the list held
// before stays.
void BasePopup::KeepCheckedList(Engine::World& world) {
    SharedOf(world).popupListInstance = LoadCheckedList(world);
}

Engine::Routine BasePopup::OpenRoutine(std::string fullClassName, std::function<void(BasePopup&)> onOpened,
                                       bool darkenBackground, std::function<void()> onFailed) {
    Engine::World& world = Engine::World::Current();
    Shared& shared = SharedOf(world);
    // Capturing by reference works because onFailed lives in the coroutine's frame, across its
    // waits.
    const auto fail = [&onFailed] {
        if (onFailed) onFailed();
    };
    if (!shared.popupListInstance) {
        bool failed = false;
        // The awaited routine reports back through failed. The list stays unset then, so the next
        // open tries again.
        co_await FindPopupListInRecourcesAsync(failed);
        if (failed) {
            fail();
            co_return;
        }
    }
    if (!FindCanvasInScene()) {
        fail();
        co_return;
    }
    const auto required = shared.popupListInstance->GetPopup(PopupListSO::SimpleName(fullClassName));
    if (!required) {
        Engine::Log::Error("Popup of type - {} was not found in the list", fullClassName);
        fail();
        co_return;
    }
    // Another class of the same simple name: refused before anything is created.
    if (const std::string listed = PopupListSO::PopupClassOf(*required); listed != fullClassName) {
        Engine::Log::Error("Invalid cast: the popup listed as {} is {}, not {}", PopupListSO::SimpleName(fullClassName),
                           listed, fullClassName);
        fail();
        co_return;
    }
    Engine::SceneObject& canvas = *shared.canvasInstance;
    // Created before the popup, so that the popup is the later child of the canvas.
    Engine::SceneObject* background = darkenBackground ? &InstantiateDarkenBackground() : nullptr;
    Engine::SceneObject& copy = Engine::Instantiate(*required, std::nullopt, std::nullopt, &canvas.GetTransform());
    auto* popup = copy.GetComponent<BasePopup>();
    if (!popup) {
        fail();
        co_return;
    }
    // Attached before onOpened runs, so a callback that closes or toggles the popup reaches the
    // backdrop too.
    popup->DarkenBackground.Reset(background);
    if (onOpened) onOpened(*popup);
}

Engine::Routine BasePopup::FindPopupListInRecourcesAsync(bool& failed) {
    const auto load = Engine::ResourceLoad::Start(NAME_OF_POPUP_LIST_RESOURCE);
    while (!load->IsDone()) co_await Engine::NextFrame();
    Shared& shared = SharedOf(Engine::World::Current());
    try {
        // A load error is thrown so that it and a malformed list end in the same handler.
        if (!load->Error().empty()) throw Engine::DataError(load->Error());
        shared.popupListInstance = PopupListSO::FromJson(load->Data(), load->Name());
    } catch (const std::exception& e) {
        Engine::Log::Error("Opening a popup failed: the popup list cannot be loaded ({})", e.what());
        failed = true;
    }
}

bool BasePopup::FindCanvasInScene() {
    Shared& shared = SharedOf(Engine::World::Current());
    // The tag lookup runs only when no live canvas is remembered, as on the first open.
    if (shared.canvasInstance) return true;
    shared.canvasInstance.Reset(Engine::World::Current().FindWithTag(CANVAS_TAG));
    if (shared.canvasInstance) return true;
    Engine::Log::Error("Popup canvas is null!");
    return false;
}

Engine::SceneObject& BasePopup::InstantiateDarkenBackground() {
    Engine::World& world = Engine::World::Current();
    Engine::SceneObject& canvas = *SharedOf(world).canvasInstance;
    Engine::SceneObject& background = world.CreateObject("darkBack", &canvas.GetTransform());
    auto& rect = background.AddComponent<Engine::RectTransform>();
    // Anchors at opposite corners with no extra size stretch the backdrop over the whole canvas,
    // in black at 0.8 alpha.
    rect.anchorMin = {0.0f, 0.0f};
    rect.anchorMax = {1.0f, 1.0f};
    rect.sizeDelta = {0.0f, 0.0f};
    background.AddComponent<Engine::Image>().color = {0.0f, 0.0f, 0.0f, 0.8f};
    return background;
}

void BasePopup::Close() {
    // Raised first, while the popup and its backdrop have not yet been handed over for
    // destruction.
    OnClose.Raise();
    if (Engine::SceneObject* background = DarkenBackground.Get()) GetWorld().Destroy(*background);
    GetWorld().Destroy(Object());
}

void BasePopup::Toggle(bool toggle) {
    Object().SetActive(toggle);
    if (Engine::SceneObject* background = DarkenBackground.Get()) background->SetActive(toggle);
}

}  // namespace UI::PopupSystem
