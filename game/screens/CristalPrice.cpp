#include "game/screens/CristalPrice.h"

#include "engine/loop/Time.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Registry.h"
#include "engine/scene/Transform.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/core/GameCore.h"

#include <charconv>
#include <cmath>
#include <string>

namespace {
constexpr float kShakeSeconds = 0.35f;
constexpr float kShakeAmplitude = 18.0f;  // reference units
constexpr float kShakeTurnsPerSecond = 14.0f;
}  // namespace

void CristalPrice::Awake() {
    if (price_txt) priceColor_ = price_txt->color;
    if (gem_img) gemColor_ = gem_img->color;
    if (tag_img) tagColor_ = tag_img->color;
    if (count_txt) countColor_ = count_txt->color;
}

std::optional<int> CristalPrice::ShownPrice() const {
    if (!price_txt || !price_txt->gameObject().activeInHierarchy()) return std::nullopt;
    const std::string& shown = price_txt->text;
    int price = 0;
    const auto [end, error] = std::from_chars(shown.data(), shown.data() + shown.size(), price);
    if (error != std::errc() || end != shown.data() + shown.size()) return std::nullopt;
    return price;
}

bool CristalPrice::Payable() const {
    const std::optional<int> price = ShownPrice();
    return !price || GameCore::GetInstance().user_cristals() >= *price;
}

void CristalPrice::Update() {
    if (writes_count && count_txt) {
        const int count = GameCore::GetInstance().user_cristals();
        if (count != writtenCount_) {
            count_txt->text = std::to_string(count);
            writtenCount_ = count;
        }
    }
    ShowLook(Payable());
}

void CristalPrice::ShowLook(bool payable) {
    auto dimmed = [&](engine::Color c) {
        if (!payable) c.a *= dimAlpha;
        return c;
    };
    if (price_txt) price_txt->color = dimmed(priceColor_);
    if (gem_img) gem_img->color = dimmed(gemColor_);
    if (tag_img) tag_img->color = dimmed(tagColor_);
    if (count_txt) count_txt->color = payable ? countColor_ : warning;
}

void CristalPrice::CheckPrice() {
    if (Payable()) return;
    ShowLook(false);
    StopAllRoutines();
    StartRoutine(Shake(), "Shake");
}

engine::Routine CristalPrice::Shake() {
    engine::Transform& tr = transform();
    if (!shaking_) restX_ = tr.localPosition.x;
    shaking_ = true;
    if (notice) notice->SetActive(true);
    for (float t = 0; t < kShakeSeconds; t += engine::Time::deltaTime()) {
        const float fade = 1.0f - t / kShakeSeconds;
        tr.localPosition.x = restX_ + kShakeAmplitude * fade * std::sin(t * kShakeTurnsPerSecond * 6.2831853f);
        co_await engine::NextFrame{};
    }
    tr.localPosition.x = restX_;
    shaking_ = false;
    co_await engine::Wait{noticeSeconds - kShakeSeconds};
    if (notice) notice->SetActive(false);
}

// A screen closed mid-shake opens again at rest and without the notice.
void CristalPrice::OnDisable() {
    if (shaking_) transform().localPosition.x = restX_;
    shaking_ = false;
    if (notice) notice->SetActive(false);
    if (count_txt) count_txt->color = countColor_;
}

ENGINE_REGISTER(CristalPrice, "CristalPrice") {
    t.field("price_txt", &CristalPrice::price_txt);
    t.field("gem_img", &CristalPrice::gem_img);
    t.field("tag_img", &CristalPrice::tag_img);
    t.field("count_txt", &CristalPrice::count_txt);
    t.field("writes_count", &CristalPrice::writes_count);
    t.field("notice", &CristalPrice::notice);
    t.field("dimAlpha", &CristalPrice::dimAlpha);
    t.field("warning", &CristalPrice::warning);
    t.field("noticeSeconds", &CristalPrice::noticeSeconds);
    t.method("CheckPrice", &CristalPrice::CheckPrice);
}
