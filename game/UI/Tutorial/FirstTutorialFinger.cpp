/*
 * Runs the sliding finger of a hint as one endless routine. Each round slides the finger between
 * its starting x and endX, fills the trail by the same share, then swaps the direction and rests.
 * The direction flag decides both the ends of the next slide and the side the trail fills from.
 */
#include "game/UI/Tutorial/FirstTutorialFinger.h"

#include <algorithm>

#include "engine/scene/SceneObject.h"
#include "engine/scene/World.h"
#include "game/Utils/UI/ElementPosition.h"

namespace UI::Tutorial {

SIEGEDROP_REGISTER_COMPONENT(FirstTutorialFinger);

void FirstTutorialFinger::OnCreated() {
    // Stored before the routine starts, because every slide takes one of its ends from this value.
    initialLocalX = Utils::UI::LocalPositionOf(Object()).x;
    StartRoutine(MoveFingerCoroutine());
}

void FirstTutorialFinger::OnDisabled() {
    if (Engine::Image* trail = fillImage.Get()) trail->Object().SetActive(false);
}

void FirstTutorialFinger::ShowPicture(const Engine::SpriteName& picture) {
    if (Engine::Image* image = fingerImage.Get()) image->sprite = picture;
}

Engine::Routine FirstTutorialFinger::MoveFingerCoroutine() {
    while (true) {
        const float from = inInitialPosition ? initialLocalX : endX;
        const float to = inInitialPosition ? endX : initialLocalX;
        ShowPicture(fingerClicked);
        if (Engine::Image* trail = fillImage.Get()) trail->SetFillAmount(0.0f);
        float elapsed = 0.0f;
        while (elapsed < moveDuration) {
            // With a slide from 10 to 110 over 1 second, 0.25 seconds gives a share of 0.25, so x
            // is 35 and the trail is a quarter full.
            const float share = moveDuration > 0.0f ? std::clamp(elapsed / moveDuration, 0.0f, 1.0f) : 1.0f;
            glm::vec3 p = Utils::UI::LocalPositionOf(Object());
            p.x = from + (to - from) * share;
            Utils::UI::SetLocalPositionOf(Object(), p);
            if (Engine::Image* trail = fillImage.Get()) trail->SetFillAmount(share);
            // Time is added after the move, so the first step of a slide stands exactly at its
            // starting end.
            elapsed += GetWorld().DeltaTime();
            co_await Engine::NextFrame();
        }
        ShowPicture(fingerDefault);
        inInitialPosition = !inInitialPosition;
        // Arrived at endX, the next slide starts there: fill from the far side.
        if (Engine::Image* trail = fillImage.Get()) trail->fillOrigin = inInitialPosition ? 0 : 1;
        co_await Engine::WaitForSeconds(delay);
    }
}

}  // namespace UI::Tutorial
