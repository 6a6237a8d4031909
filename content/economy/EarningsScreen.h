#pragma once
// The end-of-wave earnings screen and its cashback offer, on a screen canvas of their own laid out at
// 1920 x 1080 reference pixels: every figure of the wave, the saved money, the double-income and
// continue buttons, and over it the offer with its watch and decline buttons. Both start hidden; the
// economy opens the screen at the end of a wave and closes it once the wave is settled.

namespace engine {
class GameObject;
class Transform;
class World;
namespace ui {
class Button;
}  // namespace ui
}  // namespace engine
namespace game {
class EconomyManager;
}

namespace content {

struct EarningsScreen {
  engine::GameObject* canvas = nullptr;
  engine::GameObject* rewardScreen = nullptr;
  engine::GameObject* cashbackOffer = nullptr;
  engine::ui::Button* continueButton = nullptr;
  engine::ui::Button* doubleIncomeButton = nullptr;
  engine::ui::Button* watchAdButton = nullptr;
  engine::ui::Button* noThanksButton = nullptr;
};

// Builds the screen, points the economy's labels, panels and buttons at it and binds the buttons to
// the economy's settlement operations. The top bar's money label is the top bar's own.
EarningsScreen BuildEarningsScreen(engine::World& world, game::EconomyManager& economy,
                                   engine::Transform* parent = nullptr);

}  // namespace content
