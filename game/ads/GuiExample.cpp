/*
 * Draws a grid of test buttons and turns a press into a call on the ads manager. Start sizes the
 * grid from the screen and brings the manager up; OnGUI then draws the buttons anew on every call
 * and acts on the pressed ones. The background flag and the gravity are this screen's own record
 * of what it last sent, not read back from the manager, so a press steps on from that record.
 */
#include "game/ads/GuiExample.h"

#include "engine/core/Color.h"
#include "engine/core/Log.h"
#include "engine/loop/Random.h"
#include "engine/scene/Registry.h"
#include "engine/input/ImmediateGui.h"
#include "engine/loop/Engine.h"
#include "game/ads/PelnarManager.h"

#include <array>

namespace Pelnar::Ads {
namespace {
// The banner background colours "Set BgColor" picks from: red, green, blue, grey, yellow.
constexpr std::array<engine::Color, 5> kBackgroundColors = {{
    {1, 0, 0, 1},
    {0, 1, 0, 1},
    {0, 0, 1, 1},
    {0.5f, 0.5f, 0.5f, 1},
    {1, 235.0f / 255.0f, 4.0f / 255.0f, 1},
}};

// "Set Gravity" walks every gravity once and comes back: Bottom, BottomRight, TopLeft, Top,
// TopRight, BottomLeft, Bottom...
BannerGravity NextGravity(BannerGravity gravity) {
    switch (gravity) {
        case BannerGravity::Top: return BannerGravity::TopRight;
        case BannerGravity::Bottom: return BannerGravity::BottomRight;
        case BannerGravity::TopLeft: return BannerGravity::Top;
        case BannerGravity::TopRight: return BannerGravity::BottomLeft;
        case BannerGravity::BottomLeft: return BannerGravity::Bottom;
        case BannerGravity::BottomRight: return BannerGravity::TopLeft;
    }
    // Reached only by a number outside the six named values, which the enum's 32-bit type can
    // hold; Top leads it back into the cycle.
    return BannerGravity::Top;
}
}  // namespace

void GuiExample::Start() {
    const engine::Vector2 screen = engine::Engine::Current().platform().ScreenSize();
    // Whole-number cells, three columns by eight rows: a 1080 by 1920 screen gives 360 by 240.
    m_width = static_cast<std::int32_t>(screen.x) / 3;
    m_height = static_cast<std::int32_t>(screen.y) / 8;
    // The answer is not needed here: a manager that already exists is left as it is, and the
    // buttons drive that one.
    PelnarManager::Init();
}

void GuiExample::OnGUI() {
    if (!PelnarManager::getInstance()) return;  // not started yet
    // Columns and rows count from 0, so with cells of 360 by 240 the button at column 2, row 3
    // starts at 720, 720.
    const auto button = [this](int column, int row, const char* caption) {
        return engine::Gui::Button({static_cast<float>(column * m_width), static_cast<float>(row * m_height),
                                    static_cast<float>(m_width), static_cast<float>(m_height)},
                                   caption);
    };
    if (button(1, 0, "Banner Show")) PelnarManager::getInstance()->BannerShow();
    if (button(1, 1, "Banner Hide")) PelnarManager::getInstance()->BannerHide();
    if (button(1, 2, "Set Bg")) {
        m_isBannerBackgraund = !m_isBannerBackgraund;
        PelnarManager::getInstance()->BannerSetBackground(m_isBannerBackgraund);
    }
    if (button(1, 3, "Set BgColor")) {
        const int pick = engine::Random::Range(0, static_cast<int>(kBackgroundColors.size()));
        PelnarManager::getInstance()->BannerSetBackgroundColor(kBackgroundColors[pick]);
    }
    if (button(1, 4, "Set Gravity")) {
        // Stepped before it is sent: the first press, starting from Bottom, sends BottomRight.
        m_bannerGravity = NextGravity(m_bannerGravity);
        PelnarManager::getInstance()->BannerSetGravity(m_bannerGravity);
    }
    if (button(2, 0, "Inter Show")) PelnarManager::getInstance()->InterstitialShow(nullptr);
    if (button(2, 2, "Reward Get Time"))
        engine::Log::Error("Reward get time to showing ={}", PelnarManager::getInstance()->RewardGetTimeToShowing());
    // Neither reward button passes a callback, so OnRewarded does not hear the outcome from them.
    if (button(2, 3, "Reward Show")) PelnarManager::getInstance()->RewardShow(nullptr, "keyTest", "valueTest");
    if (button(2, 4, "Reward Ignory Show"))
        PelnarManager::getInstance()->RewardShowIgnore(nullptr, "keyTest", "valueTest");
    if (button(2, 6, "Quit")) PelnarManager::getInstance()->AppQuit();
}

void GuiExample::OnRewarded(bool _isRewarded, const std::string& _key, const std::string& _value) {
    engine::Log::Info("{}{} value={}", _isRewarded ? "REWARDED FINISH -> key=" : "NOT SHOW REWARDED -> key=", _key,
                      _value);
}

void GuiExample::OnBannerHeight(float _h) { engine::Log::Error("BANNER HEIGHT + {}", _h); }

// Has to be a friend of the class, because it takes the address of the private OnBannerHeight.
void DescribeGuiExample(engine::TypeBuilder<GuiExample>& t) {
    t.method("OnRewarded", &GuiExample::OnRewarded);
    t.method("OnBannerHeight", &GuiExample::OnBannerHeight);
}

ENGINE_REGISTER(GuiExample, "GuiExample") { DescribeGuiExample(t); }

}  // namespace Pelnar::Ads
