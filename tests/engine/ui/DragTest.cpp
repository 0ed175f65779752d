/*
 * Drags a card with a scripted or hand-fed finger and checks where it ends up in the object tree
 * and on the screen. The event system turns finger input into begin, drag and end calls on the
 * card, which changes its own parent on the way. The card carries a Button as well, so the same
 * touches show where a click ends and a drag begins: a movement below the threshold clicks, a
 * longer one drags.
 */
#include <gtest/gtest.h>

#include "UiTestScene.h"
#include "engine/input/Input.h"
#include "engine/input/InputScript.h"
#include "engine/ui/Button.h"
#include "engine/ui/HorizontalLayoutGroup.h"
#include "engine/ui/PointerHandlers.h"
#include "engine/ui/UiEventSystem.h"
#include "support/TestWorld.h"

using namespace Engine;

namespace {

// A card that is dragged out of one area and dropped into another, the way shop cards are:
// it leaves its area for the canvas while dragged, follows the finger, and on release joins
// the deck if it lies over it, or goes back.
class DraggableCard : public Component, public IBeginDragHandler, public IDragHandler, public IEndDragHandler {
public:
    // Must be set before the first drop, since OnEndDrag uses it without a check. The object it
    // points to also needs a HorizontalLayoutGroup.
    Ref<RectTransform> deck;
    Ref<Transform> initialParent;
    glm::vec2 initialPosition{0.0f};
    int begins = 0, drags = 0, ends = 0;
    std::vector<std::string> underFingerAtEnd;

    void OnBeginDrag(PointerEventData&) override {
        ++begins;
        RectTransform& rect = *Object().GetComponent<RectTransform>();
        initialParent.Reset(GetTransform().Parent());
        initialPosition = rect.anchoredPosition;
        // anchoredPosition is relative to the parent, so the card would jump when it changes
        // parents. The screen position is taken before the move and put back after it.
        const glm::vec2 screen = rect.ScreenPosition();
        GetTransform().SetParent(&Canvas::RootCanvasOf(Object())->GetTransform());
        rect.SetScreenPosition(screen);
    }
    void OnDrag(PointerEventData& data) override {
        ++drags;
        Object().GetComponent<RectTransform>()->SetScreenPosition(data.position);
    }
    void OnEndDrag(PointerEventData& data) override {
        // The hits are noted before the card changes parents again, so the list shows what lay
        // under the finger while the card was still on the canvas.
        ++ends;
        for (const auto& hit : data.hits) underFingerAtEnd.push_back(hit->Object().Name());
        RectTransform& rect = *Object().GetComponent<RectTransform>();
        // The test uses the card's own pivot, not the finger. After OnDrag the two are the same
        // point, because the pivot is set to the finger's position.
        if (deck->ContainsScreenPoint(rect.ScreenPosition())) {
            GetTransform().SetParent(&deck->GetTransform());
            // The row is laid out here so that the card has its final place as soon as the drop
            // ends, without waiting for a later layout pass.
            deck->Object().GetComponent<HorizontalLayoutGroup>()->ForceRebuild();
        } else {
            // The parent comes first: the saved position is measured in the old parent and means
            // the right place only under it.
            GetTransform().SetParent(initialParent.Get());
            rect.anchoredPosition = initialPosition;
        }
    }
};

struct DragTest : ::testing::Test {
    World world;
    Canvas& canvas = UiTest::MakeCanvas(world, {1080, 1920});
    // The collection fills the top half, the deck a row in the bottom quarter.
    Image& collection = UiTest::MakeImage(world, canvas.Object(), "Collection", {540, 480}, {1080, 960});
    Image& deck = UiTest::MakeImage(world, canvas.Object(), "Deck", {540, 1500}, {1080, 400});
    // The collection's top-left corner is the screen's, so the card spans 200..400 × 350..650.
    Image& cardImage = UiTest::MakeImage(world, collection.Object(), "Card", {300, 500}, {200, 300});
    DraggableCard& card = cardImage.Object().AddComponent<DraggableCard>();
    Button& upgrade = cardImage.Object().AddComponent<Button>();
    int upgradeClicks = 0;

    void SetUp() override {
        auto& row = deck.Object().AddComponent<HorizontalLayoutGroup>();
        row.spacing = 20;
        row.childAlignment = TextAnchor::MiddleCenter;
        card.deck.Reset(deck.Object().GetComponent<RectTransform>());
        upgrade.onClick.Subscribe([this] { ++upgradeClicks; });
        UiEventSystem::Install(world);
    }
};

TEST_F(DragTest, ACardDraggedFromTheCollectionDropsIntoTheDeck) {
    auto script = std::make_shared<InputScript>(InputScript::Load(Testing::FixturesDir() / "input" / "drag_card.json"));
    // The script is shared with the input, and the lambda gives it the screen size. From here on,
    // stepping the world plays the finger events.
    InputScript::Attach(script, Input::Of(world), [] { return glm::vec2(1080, 1920); });

    // At this moment the finger is still down and the card is in the middle of its drag, with its
    // pivot at the finger's position, (320, 800).
    Testing::StepSeconds(world, 0.22f);
    EXPECT_EQ(card.begins, 1);
    EXPECT_GE(card.drags, 1);
    EXPECT_EQ(cardImage.Object().GetTransform().Parent(), &canvas.GetTransform()) << "lifted onto the canvas";
    const glm::vec2 following = cardImage.Object().GetComponent<RectTransform>()->ScreenPosition();
    EXPECT_NEAR(following.x, 320, 1e-3);
    EXPECT_NEAR(following.y, 800, 1e-3);

    // By 0.52 s the finger has lifted over the deck.
    Testing::StepSeconds(world, 0.3f);
    EXPECT_EQ(card.ends, 1);
    EXPECT_EQ(card.underFingerAtEnd, (std::vector<std::string>{"Card", "Deck"}));
    EXPECT_EQ(cardImage.Object().GetTransform().Parent(), &deck.GetTransform());
    // Laid out at once: the only card of the row sits in the middle of the deck.
    const UiRect placed = cardImage.Object().GetComponent<RectTransform>()->ScreenRect();
    // The deck's centre is (540, 1500) and the card is 200 × 300, so its corner is at 540 - 100 =
    // 440 and 1500 - 150 = 1350.
    EXPECT_NEAR(placed.min.x, 440, 1e-3);
    EXPECT_NEAR(placed.min.y, 1350, 1e-3);
    EXPECT_EQ(upgradeClicks, 0) << "a drag is not a click";
}

TEST_F(DragTest, ACardDroppedOutsideTheDeckGoesBackAndASmallMoveStillClicks) {
    Input& input = Input::Of(world);
    input.FeedFingerDown(0, {300, 500});
    world.Step(1.0f / 60);
    // The finger moves 4 across and 3 down, 5 pixels in all, so no drag begins and the lift still
    // clicks.
    input.FeedFingerMove(0, {304, 503});  // under the drag threshold
    world.Step(1.0f / 60);
    input.FeedFingerUp(0, {304, 503});
    world.Step(1.0f / 60);
    EXPECT_EQ(card.begins, 0);
    EXPECT_EQ(upgradeClicks, 1);

    input.FeedFingerDown(0, {300, 500});
    world.Step(1.0f / 60);
    // (700, 900) is far past the threshold but above the deck, which starts at y = 1300, so the
    // card goes home and its left edge is at 200 again.
    input.FeedFingerMove(0, {700, 900});
    world.Step(1.0f / 60);
    input.FeedFingerUp(0, {700, 900});
    world.Step(1.0f / 60);
    EXPECT_EQ(card.ends, 1);
    EXPECT_EQ(cardImage.Object().GetTransform().Parent(), &collection.GetTransform());
    EXPECT_NEAR(cardImage.Object().GetComponent<RectTransform>()->ScreenRect().min.x, 200, 1e-3);
}

}  // namespace
