#include <gtest/gtest.h>

#include <set>

#include "engine/core/Random.h"

using engine::RandomGenerator;

TEST(Random, an_integer_range_excludes_its_upper_end_and_reaches_every_other_value) {
  RandomGenerator random(7);
  std::set<int> seen;
  for (int i = 0; i < 2000; ++i) seen.insert(random.Range(-1, 3));
  EXPECT_EQ(seen, (std::set<int>{-1, 0, 1, 2}));
}

TEST(Random, an_empty_integer_range_gives_its_lower_end) {
  RandomGenerator random(7);
  EXPECT_EQ(random.Range(5, 5), 5);
  EXPECT_EQ(random.Range(5, 2), 5);
}

TEST(Random, float_draws_stay_within_both_ends_and_values_within_zero_and_one) {
  RandomGenerator random(11);
  for (int i = 0; i < 10000; ++i) {
    const float draw = random.Range(2.0f, 3.0f);
    ASSERT_GE(draw, 2.0f);
    ASSERT_LE(draw, 3.0f);
    const float value = random.Value();
    ASSERT_GE(value, 0.0f);
    ASSERT_LE(value, 1.0f);
  }
}

TEST(Random, the_extreme_raw_draws_map_onto_both_ends_exactly) {
  EXPECT_EQ(RandomGenerator::UnitFromRaw(std::mt19937::min()), 0.0);
  EXPECT_EQ(RandomGenerator::UnitFromRaw(std::mt19937::max()), 1.0);
  EXPECT_EQ(RandomGenerator::Scale(1.0, 2.0f, 3.0f), 3.0f);
  EXPECT_EQ(RandomGenerator::Scale(0.0, 2.0f, 3.0f), 2.0f);
}

TEST(Random, points_inside_the_unit_sphere_are_inside_it) {
  RandomGenerator random(3);
  for (int i = 0; i < 1000; ++i) ASSERT_LE(glm::length(random.InsideUnitSphere()), 1.0f + 1e-6f);
}

TEST(Random, queued_results_come_first_in_order_then_the_generator_resumes) {
  RandomGenerator queued(5);
  RandomGenerator plain(5);
  queued.Queue(0.25);
  queued.Queue(2.9);
  queued.Queue(1.0);
  EXPECT_EQ(queued.Value(), 0.25f);
  EXPECT_EQ(queued.Range(0, 10), 2);  // an integer draw truncates
  EXPECT_EQ(queued.Range(0.0f, 5.0f), 1.0f);
  EXPECT_EQ(queued.queuedCount(), 0u);
  EXPECT_EQ(queued.Value(), plain.Value());
}

TEST(Random, one_seed_gives_one_stream) {
  RandomGenerator a(99);
  RandomGenerator b(99);
  for (int i = 0; i < 100; ++i) ASSERT_EQ(a.Range(0, 1000), b.Range(0, 1000));
}
