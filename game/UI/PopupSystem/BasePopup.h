#pragma once

#include <functional>
#include <memory>
#include <string>

#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/Event.h"
#include "engine/scene/Ref.h"
#include "engine/scene/SceneObject.h"
#include "engine/time/Routine.h"
#include "game/UI/PopupSystem/PopupListSO.h"

namespace UI::PopupSystem {

// The root component of every screen and popup. Besides the screens placed in a level,
// popups listed in the "PopupListSO" asset can be opened by class: a copy of the template
// goes under the canvas tagged "MainCanvas", optionally over a darkening background.
class BasePopup : public Engine::Component {
public:
    static constexpr const char* NAME_OF_POPUP_LIST_RESOURCE = "PopupListSO";
    static constexpr const char* CANVAS_TAG = "MainCanvas";

    Engine::Event<> OnClose;
    Engine::Ref<Engine::SceneObject> DarkenBackground;

    // Opens a copy of T's template on a later frame; onOpened gets it. A failure is logged
    // and ends the open: nothing is created, onOpened is not called and onFailed is, so that
    // the caller can undo what it did for the popup.
    template <class T>
    static void OpenPopupAsync(std::function<void(T&)> onOpened, bool darkenBackground,
                               std::function<void()> onFailed = {}) {
        OpenByClass(
            std::string(T::ComponentName),
            [onOpened](BasePopup& popup) {
                auto* opened = dynamic_cast<T*>(&popup);
                if (opened && onOpened) onOpened(*opened);
            },
            darkenBackground, std::move(onFailed));
    }

    // The same by the full class name of the popup's component ("UI.Popups.PausePopup").
    static void OpenByClass(std::string fullClassName, std::function<void(BasePopup&)> onOpened, bool darkenBackground,
                            std::function<void()> onFailed = {});
    // Reads the popup list and checks every popup in it as a level's objects are checked;
    // DataError naming the file otherwise.
    static std::shared_ptr<PopupListSO> LoadCheckedList(Engine::World& world);
    // The same, and kept as this world's list: a popup then opens on the frame after it is asked
    // for, without waiting for the list to be read. The game does this at start.
    static void KeepCheckedList(Engine::World& world);

    // Raises OnClose, then destroys the background and the popup.
    void Close();
    // Shows or hides the popup and its background.
    void Toggle(bool toggle);

    // What the open has cached for this world: the list once loaded, the canvas until its
    // scene goes.
    struct Shared {
        std::shared_ptr<PopupListSO> popupListInstance;
        Engine::Ref<Engine::SceneObject> canvasInstance;
    };
    static Shared& SharedOf(Engine::World& world);

private:
    static Engine::Routine OpenRoutine(std::string fullClassName, std::function<void(BasePopup&)> onOpened,
                                       bool darkenBackground, std::function<void()> onFailed);
    static Engine::Routine FindPopupListInRecourcesAsync(bool& failed);
    static bool FindCanvasInScene();
    static Engine::SceneObject& InstantiateDarkenBackground();
};

}  // namespace UI::PopupSystem
