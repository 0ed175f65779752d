#pragma once

#include <functional>
#include <string>

#include "engine/scene/Fields.h"
#include "engine/scene/Ref.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/UI/IBackKeyHandler.h"
#include "game/UI/PopupSystem/BasePopup.h"

namespace UI::Popups {

// Asks before something that cannot be undone (leaving or restarting a battle, replaying a
// won level, quitting): a question, a confirming and a cancelling button. Back cancels. One
// question at a time: a second one asked while one shows is dropped. Its motions run on
// real time, since the battle under it may be paused.
class ConfirmPopup : public PopupSystem::BasePopup, public IBackKeyHandler {
    SIEGEDROP_COMPONENT("UI.Popups.ConfirmPopup")

public:
    static constexpr float PopInDuration = 0.2f;
    static constexpr float PopInScale = 0.85f;

    struct Question {
        std::string text;          // "Leave the battle?"
        std::string confirmLabel;  // "LEAVE"
        std::string cancelLabel = "CANCEL";
    };

    // Opens the popup over everything, darkening what is under it. onConfirm runs after the
    // confirming button has closed it, onCancel after the cancelling button or Back has.
    static void Ask(Question question, std::function<void()> onConfirm, std::function<void()> onCancel = {});

    void Confirm();
    void Cancel();
    void OnBackKey() override { Cancel(); }

    Engine::Button* ConfirmButton() const { return confirmButton.Get(); }
    Engine::Button* CancelButton() const { return cancelButton.Get(); }
    std::string QuestionText() const { return questionText ? questionText->GetText() : std::string(); }

    void VisitFields(Engine::FieldVisitor& v) override {
        v("panel", panel);
        v("questionText", questionText);
        v("confirmButton", confirmButton);
        v("confirmLabel", confirmLabel);
        v("cancelButton", cancelButton);
        v("cancelLabel", cancelLabel);
    }

protected:
    void OnCreated() override;

private:
    void Show(const Question& question, std::function<void()> onConfirm, std::function<void()> onCancel);

    Engine::Ref<Engine::RectTransform> panel;
    Engine::Ref<Engine::Text> questionText;
    Engine::Ref<Engine::Button> confirmButton;
    Engine::Ref<Engine::Text> confirmLabel;
    Engine::Ref<Engine::Button> cancelButton;
    Engine::Ref<Engine::Text> cancelLabel;
    std::function<void()> confirmed;
    std::function<void()> cancelled;
    bool answered = false;
};

}  // namespace UI::Popups
