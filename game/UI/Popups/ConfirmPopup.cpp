/*
 * Asks a question and sends the answer to one of two callbacks. Ask opens the popup and, once it
 * exists, passes it the texts and callbacks through Show. The buttons or Back then reach Confirm
 * or Cancel, and the answered flag they share lets only the first answer count.
 */
#include "game/UI/Popups/ConfirmPopup.h"

#include "engine/scene/World.h"
#include "engine/tween/TransformTweens.h"
#include "game/UI/GameUI.h"

namespace UI::Popups {

SIEGEDROP_REGISTER_COMPONENT(ConfirmPopup);

void ConfirmPopup::Ask(Question question, std::function<void()> onConfirm, std::function<void()> onCancel) {
    auto shown = [question = std::move(question), onConfirm = std::move(onConfirm),
                  onCancel = std::move(onCancel)](ConfirmPopup& popup) {
        // The check waits until the popup has opened: opening takes a later frame, so two quick
        // calls to Ask would both find no question if it ran there.
        for (ConfirmPopup* other : popup.GetWorld().FindObjectsOfType<ConfirmPopup>()) {
            if (other != &popup && !other->answered) {
                // Set before closing, so a dropped question no longer counts as open and neither
                // of its callbacks can run.
                popup.answered = true;
                popup.Close();  // a question is already up (a double tap)
                return;
            }
        }
        popup.Show(question, onConfirm, onCancel);
    };
    Engine::World& world = Engine::World::Current();
    if (GameUI* ui = world.FindObjectOfType<GameUI>()) {
        ui->OpenPopup<ConfirmPopup>(true, std::move(shown));
    } else {
        OpenPopupAsync<ConfirmPopup>(std::move(shown), true);
    }
}

void ConfirmPopup::OnCreated() {
    if (confirmButton) confirmButton->onClick.Subscribe(this, [this] { Confirm(); });
    if (cancelButton) cancelButton->onClick.Subscribe(this, [this] { Cancel(); });
    if (Engine::RectTransform* rect = panel.Get()) {
        rect->GetTransform().SetLocalScale(glm::vec3(PopInScale));
        Engine::Tweens::DoScale(rect->GetTransform(), 1.0f, PopInDuration).SetUnscaled().SetLink(*rect);
    }
}

void ConfirmPopup::Show(const Question& question, std::function<void()> onConfirm, std::function<void()> onCancel) {
    if (questionText) questionText->SetText(question.text);
    if (confirmLabel) confirmLabel->SetText(question.confirmLabel);
    if (cancelLabel) cancelLabel->SetText(question.cancelLabel);
    confirmed = std::move(onConfirm);
    cancelled = std::move(onCancel);
}

void ConfirmPopup::Confirm() {
    if (answered) return;
    answered = true;
    // Moved to a local because Close destroys the popup that holds the member; nothing after Close
    // touches the popup.
    auto action = std::move(confirmed);
    Close();
    if (action) action();
}

void ConfirmPopup::Cancel() {
    if (answered) return;
    answered = true;
    auto action = std::move(cancelled);
    Close();
    if (action) action();
}

}  // namespace UI::Popups
