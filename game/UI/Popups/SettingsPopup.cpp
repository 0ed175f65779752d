/*
 * Wires the settings buttons to two panels laid over the popup, a reset question and the credits,
 * which start hidden and open on request. Confirming the question hands the reset to the save
 * manager. The Back key takes the panels away before it closes the popup itself.
 */
#include "game/UI/Popups/SettingsPopup.h"

#include "game/SaveLoad/SaveLoadManager.h"
#include "game/UI/Popups/Credits.h"

namespace UI::Popups {

SIEGEDROP_REGISTER_COMPONENT(SettingsPopup);

namespace {

void Show(const Engine::Ref<Engine::SceneObject>& panel, bool shown) {
    if (panel) panel->SetActive(shown);
}

}  // namespace

void SettingsPopup::OnCreated() {
    if (closeButton) closeButton->onClick.Subscribe(this, [this] { Close(); });
    if (resetButton) resetButton->onClick.Subscribe(this, [this] { AskToResetProgress(); });
    if (confirmResetButton) confirmResetButton->onClick.Subscribe(this, [this] { ResetProgress(); });
    if (cancelResetButton) cancelResetButton->onClick.Subscribe(this, [this] { Show(confirmResetPanel, false); });
    if (creditsButton) creditsButton->onClick.Subscribe(this, [this] { ShowCredits(); });
    if (creditsCloseButton) creditsCloseButton->onClick.Subscribe(this, [this] { Show(creditsPanel, false); });
    Show(confirmResetPanel, false);
    Show(creditsPanel, false);
}

void SettingsPopup::OnBackKey() {
    // With both panels open, the first Back hides the credits, the second the question, and the
    // third closes the popup.
    if (creditsPanel && creditsPanel->ActiveSelf()) return Show(creditsPanel, false);
    if (confirmResetPanel && confirmResetPanel->ActiveSelf()) return Show(confirmResetPanel, false);
    Close();
}

void SettingsPopup::AskToResetProgress() {
    Show(confirmResetPanel, true);
}

void SettingsPopup::ResetProgress() {
    Show(confirmResetPanel, false);
    // The popup stays open when the manager returns false, with the question already hidden.
    if (SaveLoad::SaveLoadManager::Instance().ResetProgress()) Close();
}

void SettingsPopup::ShowCredits() {
    if (creditsText) creditsText->SetText(Credits::Text());
    Show(creditsPanel, true);
}

}  // namespace UI::Popups
