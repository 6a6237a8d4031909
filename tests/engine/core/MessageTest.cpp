#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "tests/support/Harness.h"

using testing_support::Harness;

namespace {

struct Target : engine::Component {
  float damage = 0.0f;
  int pings = 0;
  Target() {
    ListenForMessage("TakeDamage", &Target::TakeDamage);
    ListenForMessage("Ping", &Target::Ping);
  }
  void TakeDamage(float amount) { damage += amount; }
  void Ping() { ++pings; }
};

}  // namespace

TEST(Messages, a_message_reaches_the_listening_operation_with_its_argument) {
  Harness harness;
  engine::GameObject& object = harness.world().CreateObject("Zombie");
  Target& target = object.AddComponent<Target>();
  EXPECT_TRUE(object.SendMessage("TakeDamage", 12.5f));
  EXPECT_TRUE(object.SendMessage("TakeDamage", 3));  // an integer argument converts
  EXPECT_TRUE(object.SendMessage("Ping"));
  EXPECT_FLOAT_EQ(target.damage, 15.5f);
  EXPECT_EQ(target.pings, 1);
}

TEST(Messages, a_message_nobody_listens_for_is_dropped_quietly) {
  Harness harness;
  engine::GameObject& object = harness.world().CreateObject("Wall");
  EXPECT_FALSE(object.SendMessage("TakeDamage", 10.0f));
  EXPECT_TRUE(engine::LogCapture::Lines().empty());
}

TEST(Messages, upwards_reaches_the_parents_and_inactive_objects_receive_nothing) {
  Harness harness;
  engine::GameObject& body = harness.world().CreateObject("Body");
  Target& target = body.AddComponent<Target>();
  engine::GameObject& arm = harness.world().CreateObject("Arm", &body.transform());
  EXPECT_FALSE(arm.SendMessage("TakeDamage", 1.0f));
  EXPECT_TRUE(arm.SendMessageUpwards("TakeDamage", 1.0f));
  body.SetActive(false);
  EXPECT_FALSE(arm.SendMessageUpwards("TakeDamage", 1.0f));
  EXPECT_FLOAT_EQ(target.damage, 1.0f);
}
