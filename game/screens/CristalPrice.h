#pragma once
// A button whose action costs crystals. While the crystals do not reach the price its price looks
// dimmed and the count beside it warns; a press it cannot pay shakes the button and shows a
// notice for a moment. It only answers: what the press does is the button's own action.
#include "engine/core/Color.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/scene/Routine.h"
#include "game/screens/UiTypes.h"

#include <optional>

class CristalPrice : public engine::Component {
public:
    // The price label: the number it shows is the price; no price while it is hidden.
    engine::Ref<engine::Text> price_txt;
    engine::Ref<engine::Image> gem_img;       // the gem beside the price, may be empty
    engine::Ref<engine::Image> tag_img;       // the price's own tag, dimmed with it; may be empty
    engine::Ref<engine::Text> count_txt;      // the player's crystal count near the button, may be empty
    bool writes_count = false;                // count_txt is this button's own: it is kept current here
    engine::ObjectRef notice;                 // "Not enough crystals", shown after an unpaid press
    float dimAlpha = 0.4f;
    engine::Color warning{1.0f, 0.42f, 0.36f, 1.0f};
    float noticeSeconds = 1.6f;

    // Bound before the button's action: answers a press that the crystals cannot pay.
    void CheckPrice();
    // The price the button shows now, when it shows one.
    std::optional<int> ShownPrice() const;
    bool Payable() const;

    void Awake() override;
    void Update() override;
    void OnDisable() override;

private:
    engine::Routine Shake();
    void ShowLook(bool payable);

    engine::Color priceColor_;
    engine::Color gemColor_;
    engine::Color tagColor_;
    engine::Color countColor_;
    float restX_ = 0;
    bool shaking_ = false;
    int writtenCount_ = -1;
};
