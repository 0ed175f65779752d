#pragma once

#include <vector>

#include "engine/scene/Fields.h"
#include "engine/scene/Ref.h"
#include "engine/scene/Template.h"
#include "engine/ui/Button.h"
#include "engine/ui/PointerHandlers.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/UI/IBackKeyHandler.h"
#include "game/UI/Map/MapNodeUI.h"
#include "game/UI/PopupSystem/BasePopup.h"

namespace UI::Map {

// The campaign as a path of levels, the first at the bottom: each level a node in its
// battlefield's colour with the best stars won there, the level to play next ringed, those
// beyond it locked, and after the last level one node for the levels that repeat. The stars
// won in all and "Level N of M" stand at the top. A drag scrolls the path; the current level
// or the back button return to the start screen; a locked level says what opens it.
class CampaignMapPopup : public PopupSystem::BasePopup,
                         public Engine::IBeginDragHandler,
                         public Engine::IDragHandler,
                         public IBackKeyHandler {
    SIEGEDROP_COMPONENT("UI.Map.CampaignMapPopup")

public:
    void OnBackKey() override { Close(); }
    const std::vector<Engine::Ref<MapNodeUI>>& Nodes() const { return nodes; }
    // The node of the loop after the last level.
    MapNodeUI* LoopNode() const { return loopNode.Get(); }
    Engine::Text* ProgressText() const { return progressText.Get(); }
    Engine::Text* StarsText() const { return starsText.Get(); }
    Engine::Text* HintText() const { return hintText.Get(); }
    Engine::RectTransform* Content() const { return content.Get(); }
    float ScrollOffset() const;

    void OnBeginDrag(Engine::PointerEventData& data) override;
    void OnDrag(Engine::PointerEventData& data) override;

    void VisitFields(Engine::FieldVisitor& v) override {
        v("content", content);
        v("viewport", viewport);
        v("nodeTemplate", nodeTemplate);
        v("progressText", progressText);
        v("starsText", starsText);
        v("hintText", hintText);
        v("backButton", backButton);
        v("nodeSpacing", nodeSpacing, Engine::Between(50, 2000));
        v("nodeSwing", nodeSwing, Engine::Between(0, 500));
        v("margin", margin, Engine::Between(0, 2000));
    }

protected:
    void OnCreated() override;

private:
    void BuildNodes();
    MapNodeUI* AddNode(int place);
    void OnNodeTapped(int place);
    // Keeps the path within the viewport: its ends stop at the viewport's edges.
    void ScrollTo(float offset);
    void CentreOn(int place);
    void HideNodesOutOfView();

    Engine::Ref<Engine::RectTransform> content;
    Engine::Ref<Engine::RectTransform> viewport;
    Engine::TemplateRef<MapNodeUI> nodeTemplate;
    Engine::Ref<Engine::Text> progressText;
    Engine::Ref<Engine::Text> starsText;
    Engine::Ref<Engine::Text> hintText;
    Engine::Ref<Engine::Button> backButton;
    float nodeSpacing = 340.0f;
    float nodeSwing = 220.0f;
    float margin = 260.0f;

    std::vector<Engine::Ref<MapNodeUI>> nodes;
    Engine::Ref<MapNodeUI> loopNode;
    int currentPlace = 0;
};

}  // namespace UI::Map
