// The economy of a scanning wave: pricing each decision, the earnings screen's labels and delays, and
// the four ways a wave is settled into the saved money, once, with and without the ad component.

#include <gtest/gtest.h>

#include "engine/settings/SettingsStore.h"
#include "tests/game/economy/EconomyFixture.h"

using economy_testing::EconomyFixture;
using economy_testing::Stored;
using engine::LogLevel;
using engine::ads::AdFormat;
using game::DestinationZone;
using game::EconomyManager;
using game::InfectionState;

TEST(EconomyManager, each_state_belongs_in_its_zone_and_a_wrong_zone_costs_what_the_pair_says) {
  EXPECT_EQ(EconomyManager::GetExpectedZoneFromInfectionState(InfectionState::NotInfected), DestinationZone::Safe);
  EXPECT_EQ(EconomyManager::GetExpectedZoneFromInfectionState(InfectionState::Quarantine), DestinationZone::Quarantine);
  EXPECT_EQ(EconomyManager::GetExpectedZoneFromInfectionState(InfectionState::Liquidation),
            DestinationZone::Liquidation);
  // The cast value 7 names no state, so this reaches the fallback, which answers Safe.
  EXPECT_EQ(EconomyManager::GetExpectedZoneFromInfectionState(static_cast<InfectionState>(7)), DestinationZone::Safe)
      << "a state outside the three";

  using Z = DestinationZone;
  struct Case {
    Z expected, chosen;
    int penalty;
  };
  // The price depends on direction as well as on the pair: a Liquidation case let into Safe costs
  // 250, while a Safe one sent to Liquidation costs 150. A matching pair costs 0, and so does a
  // chosen zone outside the enum's three, here 9.
  const Case cases[] = {
      {Z::Quarantine, Z::Safe, 50},   {Z::Quarantine, Z::Liquidation, 150}, {Z::Liquidation, Z::Quarantine, 150},
      {Z::Liquidation, Z::Safe, 250}, {Z::Safe, Z::Liquidation, 150},       {Z::Safe, Z::Quarantine, 50},
      {Z::Safe, Z::Safe, 0},          {Z::Quarantine, static_cast<Z>(9), 0}};
  for (const Case& c : cases) {
    EXPECT_EQ(EconomyManager::GetPenaltyAmount(c.expected, c.chosen), c.penalty)
        << static_cast<int>(c.expected) << " -> " << static_cast<int>(c.chosen);
  }
}

TEST(EconomyManager, a_clean_wave_offers_double_income_waits_three_seconds_and_continue_saves_it_once) {
  EconomyFixture f(true, {.money = 500});
  // Checked before any decision is made, so the 500 can only be the stored money. The two labels
  // format it differently: one has the dollar sign and the other is the bare number.
  EXPECT_EQ(EconomyFixture::Text(f.economy->totalIncomeLabel), "$ 500") << "read when it woke";
  EXPECT_EQ(EconomyFixture::Text(f.economy->topbarIncomeLabel), "500");
  // Three right decisions at $300 and 10 XP each give the 900 and the 30 checked below. With no
  // cost, processed income, wave total and net income are all the same 900.
  f.DecideRight(3);
  EXPECT_EQ(EconomyFixture::Text(f.economy->EliminationCounts_Label), "3");
  EXPECT_EQ(EconomyFixture::Text(f.economy->CurrentProcessedIncome_Label), "$ 900");
  EXPECT_EQ(EconomyFixture::Text(f.economy->CurrentIncomeTotal), "$ 900");
  EXPECT_EQ(EconomyFixture::Text(f.economy->netIncome_label), "[+$ 900]");
  EXPECT_EQ(f.economy->netIncome_label->color, f.economy->positiveIncomeColor);
  EXPECT_EQ(EconomyFixture::Text(f.economy->CurrentCost_Label), "-$ 0");
  EXPECT_TRUE(EconomyFixture::Shown(f.economy->doubleIncomeButton));
  EXPECT_EQ(f.economy->CurrentXpToAdd, 30);

  f.economy->ShowRewardMenu();
  EXPECT_TRUE(EconomyFixture::Shown(f.economy->RewardScreen));
  EXPECT_FALSE(EconomyFixture::Shown(f.economy->ContinueButton));
  // The two steps bracket the delay: at 2.9 seconds the button is still hidden, and at 2.9 + 0.15
  // = 3.05 it is shown. A wave that offers double income waits three seconds, against one second
  // for a wave that does not.
  f.harness.StepSeconds(2.9f);
  EXPECT_FALSE(EconomyFixture::Shown(f.economy->ContinueButton));
  f.harness.StepSeconds(0.15f);
  EXPECT_TRUE(EconomyFixture::Shown(f.economy->ContinueButton));

  f.economy->SaveTotalIncome();
  // 500 stored + 900 net = 1400. The next check looks at the saved value separately, because a
  // total changed only in memory would pass this one.
  EXPECT_EQ(f.economy->totalIncome, 1400);
  EXPECT_EQ(f.MoneyOnDisk(), 1400) << "saved at once";
  EXPECT_EQ(EconomyFixture::Text(f.economy->totalIncomeLabel), "$ 1400");
  EXPECT_EQ(EconomyFixture::Text(f.economy->topbarIncomeLabel), "1400");
  EXPECT_EQ(f.service.fullScreenShowing(), AdFormat::Interstitial);
  EXPECT_EQ(f.rank->currentXP, 30) << "the wave's XP reached the rank screen";
  EXPECT_FALSE(EconomyFixture::Shown(f.economy->RewardScreen));
  EXPECT_TRUE(f.economy->IsWaveSettled());

  // A second tap, and a double-income grant arriving now, change nothing.
  f.economy->SaveTotalIncome();
  // The grant is sent by method name with no ad shown, so nothing but the manager's own settled
  // state can turn it away.
  f.economyObject->SendMessage("GrantDoubleIncome");
  EXPECT_EQ(f.MoneyOnDisk(), 1400);
  EXPECT_EQ(f.rank->currentXP, 30);
  // Unchanged money alone could also come from adding the zeros of a wave that has been cleared.
  // The log line shows that the call was refused.
  EXPECT_TRUE(
      f.harness.Logged(LogLevel::Info, "[EconomyManager] SaveTotalIncome ignored: the wave is already settled"));
}

TEST(EconomyManager, the_wave_reset_clears_every_figure_and_both_offers) {
  EconomyFixture f;
  f.LosingWave();
  // The offer has to exist first, or finding it gone after the decline would prove nothing.
  ASSERT_TRUE(f.economy->isCashbackAvailable);
  f.economy->ShowRewardMenu();
  // This wave has a cost, so continue only opens the cashback offer. The decline on the next line
  // is what settles the wave and clears its figures.
  f.economy->SaveTotalIncome();
  f.economy->DeclineCashbackAndSave();
  EXPECT_FALSE(f.economy->isCashbackAvailable);
  EXPECT_FALSE(f.economy->canDoubleIncome) << "nothing on offer until the next wave's figures";
  // After the reset these labels hold a bare "0", without the "$" or "-$" they carry during a
  // wave.
  for (const engine::ui::Text* label : {f.economy->EliminationCounts_Label, f.economy->InvalidEliminationCounts_Label,
                                        f.economy->CurrentProcessedIncome_Label, f.economy->restrictedItemCount_Label,
                                        f.economy->restrictedItemPenalty_Label, f.economy->CurrentCost_Label,
                                        f.economy->netIncome_label, f.economy->InvalidEliminationCost_Label}) {
    EXPECT_EQ(EconomyFixture::Text(label), "0") << label->gameObject().name();
  }
  EXPECT_EQ(EconomyFixture::Text(f.economy->CurrentIncomeTotal), "$ 900") << "this one keeps its figure";
  // One sum checks eight figures at once. Left as the losing wave set them, the first three alone
  // would give 1000 - 100 + 900 = 1800.
  EXPECT_EQ(f.economy->totalCost + f.economy->netIncome + f.economy->CurrentProcessedIncome +
                f.economy->EliminationCounts + f.economy->InvalidEliminationCounts + f.economy->restrictedItemCount +
                f.economy->invalidCost + f.economy->CurrentXpToAdd,
            0);
}

// The $900 / $250 / $650 wave: continue offers the $250 back; watching pays the whole $900, declining $650.
TEST(EconomyManager, a_wave_with_a_penalty_offers_its_cost_back_and_grant_or_decline_settles_it) {
  struct Case {
    bool watch;
    int saved;
  };
  for (const Case c : {Case{true, 900}, Case{false, 650}}) {
    SCOPED_TRACE(c.watch ? "watched" : "declined");
    EconomyFixture f;
    f.NineHundredWithAPenaltyOf250();
    // 250 is the price of a Liquidation case sent to Safe, the dearest pair in the penalty table.
    EXPECT_TRUE(f.harness.Logged(LogLevel::Info, " Wrong zone assigned. Penalty: $250. Wave Cost: Total Cost: $250"));
    EXPECT_EQ(EconomyFixture::Text(f.economy->CurrentProcessedIncome_Label), "$ 900");
    EXPECT_EQ(EconomyFixture::Text(f.economy->InvalidEliminationCounts_Label), "1");
    EXPECT_EQ(EconomyFixture::Text(f.economy->InvalidEliminationCost_Label), "-$ 250");
    EXPECT_EQ(EconomyFixture::Text(f.economy->CurrentCost_Label), "-$ 250");
    EXPECT_EQ(EconomyFixture::Text(f.economy->netIncome_label), "[+$ 650]");
    // The net is still positive at 650, yet double income is not offered: a cost in the wave rules
    // it out.
    EXPECT_FALSE(EconomyFixture::Shown(f.economy->doubleIncomeButton));
    // 20 XP is two right decisions at 10 each, while the income of 900 is three decisions at 300.
    // The wrong decision is still paid and loses money only through its penalty.
    EXPECT_EQ(f.economy->CurrentXpToAdd, 20);

    f.economy->ShowRewardMenu();
    // 0.95 seconds is just short of the one-second delay and 0.95 + 0.1 = 1.05 is just past it.
    f.harness.StepSeconds(0.95f);
    EXPECT_FALSE(EconomyFixture::Shown(f.economy->ContinueButton));
    f.harness.StepSeconds(0.1f);
    EXPECT_TRUE(EconomyFixture::Shown(f.economy->ContinueButton)) << "one second without double income";

    // Because the wave has a cost, this call saves nothing yet. It opens the offer, and the wave
    // stays unsettled until ShowRewarded leads to a reward or DeclineCashbackAndSave is called.
    f.economy->SaveTotalIncome();
    // With a positive net the amount offered is the whole cost, 250. When the net is negative the
    // offer is the size of the loss instead, as the losing wave's test shows.
    EXPECT_TRUE(f.harness.Logged(LogLevel::Info, "Offering cashback of $250 from your cost penalties via ad."));
    EXPECT_TRUE(EconomyFixture::Shown(f.economy->cashbackOfferPopup));
    EXPECT_EQ(EconomyFixture::Text(f.economy->cashbackAmountText), "Watch Video and Get Full $250 Cashback Now!");
    EXPECT_EQ(f.MoneyOnDisk(), 0) << "nothing saved while the offer is open";
    // Both buttons start hidden and arrive in turn: the watch button is there after 0.55 seconds,
    // and the refusal only by 0.55 + 3.0 = 3.55.
    EXPECT_FALSE(EconomyFixture::Shown(f.economy->WatchAdButton));
    EXPECT_FALSE(EconomyFixture::Shown(f.economy->NoThanks));
    f.harness.StepSeconds(0.55f);
    EXPECT_TRUE(EconomyFixture::Shown(f.economy->WatchAdButton));
    EXPECT_FALSE(EconomyFixture::Shown(f.economy->NoThanks));
    f.harness.StepSeconds(3.0f);
    EXPECT_TRUE(EconomyFixture::Shown(f.economy->NoThanks));

    f.economy->SaveTotalIncome();  // a second continue tap under the offer
    // A count is needed here, since a plain search of the log would also pass if the second tap
    // had opened the offer again.
    EXPECT_EQ(f.harness.LoggedCount(LogLevel::Info, "Offering cashback of $250 from your cost penalties via ad."), 1u);

    if (c.watch) {
      f.economy->ShowRewarded();
      ASSERT_EQ(f.service.fullScreenShowing(), AdFormat::Rewarded);
      // The reward settles the wave by itself, with no further call: 650 net + 250 back = 900.
      f.WatchRewardedAd();
      EXPECT_TRUE(f.harness.Logged(LogLevel::Info, "Cashback of $250 granted after ad. New Total Income: 900"));
    } else {
      f.economy->DeclineCashbackAndSave();
      EXPECT_TRUE(f.harness.Logged(LogLevel::Info, "Cashback declined. Saving net income: $650"));
      EXPECT_EQ(f.service.fullScreenShowing(), AdFormat::Interstitial);
    }
    EXPECT_EQ(f.MoneyOnDisk(), c.saved);
    EXPECT_FALSE(EconomyFixture::Shown(f.economy->cashbackOfferPopup));
    // Cashback changes the money but not the XP: watched or declined, the wave hands over the same
    // 20, once.
    EXPECT_EQ(f.rank->currentXP, 20);

    // Whichever came first, the other way and a late grant change nothing.
    f.economy->DeclineCashbackAndSave();
    f.economyObject->SendMessage("GrantCashbackAndSave");
    EXPECT_EQ(f.MoneyOnDisk(), c.saved);
    EXPECT_EQ(f.rank->currentXP, 20);
  }
}

// The net -$100 wave: watching leaves the money as it was, declining takes the $100 off (below zero).
TEST(EconomyManager, a_losing_wave_offers_its_loss_back) {
  for (const bool watch : {true, false}) {
    SCOPED_TRACE(watch ? "watched" : "declined");
    // Starting at 50 tells the outcomes apart: watched gives 50 - 100 + 100 = 50, declined gives
    // 50 - 100 = -50. The total is not held at zero.
    EconomyFixture f(true, {.money = 50});
    f.LosingWave();
    EXPECT_EQ(EconomyFixture::Text(f.economy->netIncome_label), "[-$ 100]");
    EXPECT_EQ(f.economy->netIncome_label->color, f.economy->negativeIncomeColor);
    // The net is 900 - 1000 = -100. Only 400 of the cost comes from wrong decisions, so this label
    // and the next must differ.
    EXPECT_EQ(EconomyFixture::Text(f.economy->CurrentCost_Label), "-$ 1000");
    EXPECT_EQ(EconomyFixture::Text(f.economy->InvalidEliminationCost_Label), "-$ 400");
    f.economy->ShowRewardMenu();
    f.economy->SaveTotalIncome();
    // The offer is the loss of 100 and not the cost of 1000; paying the full cost back would turn
    // a losing wave into a gain.
    EXPECT_TRUE(f.harness.Logged(LogLevel::Info, "Offering cashback of $100 from negative earnings via ad."));
    EXPECT_EQ(EconomyFixture::Text(f.economy->cashbackAmountText), "Watch Video and Get Full $100 Cashback Now!");
    // Long enough for the watch button to have appeared. The decline is called directly, so it
    // does not wait for its own button.
    f.harness.StepSeconds(0.6f);
    if (watch) {
      f.economy->ShowRewarded();
      f.WatchRewardedAd();
    } else {
      f.economy->DeclineCashbackAndSave();
    }
    EXPECT_EQ(f.MoneyOnDisk(), watch ? 50 : -50);
    // Here the minus follows the dollar sign, "$ -50", unlike the net label, which writes "[-$
    // 100]".
    EXPECT_EQ(EconomyFixture::Text(f.economy->totalIncomeLabel), watch ? "$ 50" : "$ -50");
  }
}

TEST(EconomyManager, two_backpacks_with_one_restricted_item_each_cost_two_hundred_apiece) {
  EconomyFixture f;
  f.DecideRight(1);
  // The argument is the number of items in one backpack. Each call adds to the cost already there,
  // so two calls give 200 + 200 = 400.
  f.economy->ApplyRestrictedItemPenalty(1);
  EXPECT_EQ(f.economy->totalCost, 200);
  f.economy->ApplyRestrictedItemPenalty(1);
  EXPECT_EQ(f.economy->totalCost, 400);
  EXPECT_EQ(EconomyFixture::Text(f.economy->restrictedItemCount_Label), "2");
  EXPECT_EQ(EconomyFixture::Text(f.economy->restrictedItemPenalty_Label), "-$ 400");
  EXPECT_EQ(EconomyFixture::Text(f.economy->InvalidEliminationCounts_Label), "0") << "items are no wrong decision";
  // Item penalties go into totalCost but stay out of invalidCost, which holds the price of wrong
  // zones only.
  EXPECT_EQ(f.economy->invalidCost, 0);
  // One right decision earns 300, and 300 - 400 = -100.
  EXPECT_EQ(EconomyFixture::Text(f.economy->netIncome_label), "[-$ 100]");
  EXPECT_FALSE(f.economy->canDoubleIncome);
}

TEST(EconomyManager, a_watched_double_income_ad_pays_twice_the_wave_once) {
  EconomyFixture f(true, {.money = 100});
  f.DecideRight(3);
  f.economy->ShowRewardMenu();
  f.economy->ShowDoubleRewarded();
  ASSERT_EQ(f.service.fullScreenShowing(), AdFormat::Rewarded);
  f.WatchRewardedAd();
  // The 1800 is the whole payment, 2 x 900, and replaces the normal 900: 100 + 1800 = 1900. Adding
  // both would give 2800.
  EXPECT_TRUE(f.harness.Logged(LogLevel::Info, "Double income applied! Added $1800 to total income."));
  EXPECT_EQ(f.MoneyOnDisk(), 1900);
  EXPECT_FALSE(EconomyFixture::Shown(f.economy->doubleIncomeButton));
  // Only the money is doubled; the XP stays at three times 10.
  EXPECT_EQ(f.rank->currentXP, 30);
  // The grant has settled the wave, so neither continue nor a second grant may pay again.
  f.economy->SaveTotalIncome();
  f.economyObject->SendMessage("GrantDoubleIncome");
  EXPECT_EQ(f.MoneyOnDisk(), 1900);
  EXPECT_EQ(f.rank->currentXP, 30);
}

// The player starts the double-income ad, and the wave is settled by continue before the reward comes.
TEST(EconomyManager, a_double_income_reward_arriving_after_the_wave_was_settled_pays_nothing) {
  EconomyFixture f;
  f.DecideRight(3);
  f.economy->ShowRewardMenu();
  f.economy->ShowDoubleRewarded();
  // The ad has been started but has not paid out, so the wave is still open and continue settles
  // it at the plain 900.
  f.economy->SaveTotalIncome();
  EXPECT_EQ(f.MoneyOnDisk(), 900);
  f.WatchRewardedAd();
  // Shows that the reward really arrived, so the unchanged money below is due to the manager
  // refusing it and not to an ad that never finished.
  EXPECT_TRUE(f.harness.Logged(LogLevel::Info, "Rewarded ad received reward"));
  EXPECT_EQ(f.MoneyOnDisk(), 900);
  EXPECT_EQ(f.rank->currentXP, 30);
  EXPECT_TRUE(f.harness.Logged(LogLevel::Info,
                               "[EconomyManager] GrantDoubleIncome ignored: "
                               "the wave is settled or its cashback offer is open"));
}

TEST(EconomyManager, without_an_ad_component_every_path_still_settles_and_saves) {
  {
    // The false builds the scene without an ad component. Ad calls are then skipped with a
    // warning, and settling must not depend on them.
    EconomyFixture f(false);
    f.DecideRight(3);
    f.economy->ShowRewardMenu();
    f.economy->ShowDoubleRewarded();  // dropped: the screen stays
    EXPECT_TRUE(EconomyFixture::Shown(f.economy->RewardScreen));
    f.economy->SaveTotalIncome();
    EXPECT_EQ(f.MoneyOnDisk(), 900);
    EXPECT_TRUE(f.harness.Logged(LogLevel::Warning, "[EconomyManager] No ad component; HideMrec skipped"));
    EXPECT_TRUE(f.harness.Logged(LogLevel::Warning, "[EconomyManager] No ad component; ShowInterstitial skipped"));
  }
  {
    EconomyFixture f(false);
    f.NineHundredWithAPenaltyOf250();
    f.economy->ShowRewardMenu();
    f.economy->SaveTotalIncome();
    // Past the delays of both offer buttons, the later of which is shown by 3.55 seconds.
    f.harness.StepSeconds(3.6f);
    f.economy->ShowRewarded();
    EXPECT_TRUE(f.harness.Logged(LogLevel::Warning, "[EconomyManager] No ad component; ShowRewardedAd skipped"));
    // No reward can come without the component. If the skipped ad closed the offer, the player
    // would have no way left to settle this wave.
    EXPECT_TRUE(f.economy->IsOfferingCashback()) << "the offer stays for the decline";
    f.economy->DeclineCashbackAndSave();
    EXPECT_EQ(f.MoneyOnDisk(), 650);
    EXPECT_EQ(f.rank->currentXP, 20);
  }
}

TEST(EconomyManager, a_killed_process_keeps_the_settled_money) {
  EconomyFixture f(true, {.money = 1000});
  f.NineHundredWithAPenaltyOf250();
  f.economy->ShowRewardMenu();
  f.economy->SaveTotalIncome();
  f.economy->DeclineCashbackAndSave();
  f.harness.RestartAfterCrash();
  // Read from the settings store after the restart and not from the manager, so only money that
  // was really written counts: 1000 + 650 = 1650.
  EXPECT_EQ(engine::Settings::GetInt("TotalIncome"), 1650);
}

// A right decision earns 10 XP times the rank's multiplier, halves to the even neighbour.
TEST(EconomyManager, right_decisions_earn_xp_by_the_rank_they_were_made_at) {
  struct Case {
    std::vector<float> multipliers;
    int rankIndex;
    int xpPerDecision;
  };
  // The products fall on exact halves: 12.5 gives 12, 17.5 gives 18, 22.5 gives 22 and 27.5 gives
  // 28. Rounding halves up would fail on 13 and 23, and cutting off the fraction would fail on 17
  // and 27.
  const Case cases[] = {{{1.0f, 1.25f, 1.75f}, 0, 10},
                        {{1.0f, 1.25f, 1.75f}, 1, 12},
                        {{1.0f, 1.25f, 1.75f}, 2, 18},
                        {{1.0f, 2.25f}, 1, 22},
                        {{1.0f, 2.75f}, 1, 28}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.rankIndex);
    EconomyFixture f(true, {.rankIndex = c.rankIndex}, c.multipliers);
    f.DecideRight(2);
    f.Decide(InfectionState::Quarantine, DestinationZone::Safe);
    EXPECT_EQ(f.economy->CurrentXpToAdd, 2 * c.xpPerDecision) << "a wrong decision earns none";
  }
}

TEST(EconomyManager, a_multiplier_table_shorter_than_the_ranks_uses_its_last_entry_with_a_warning) {
  EconomyFixture f(true, {.xp = 300, .rankIndex = 2}, {1.0f, 1.5f});
  // Logged before any decision is made: the missing entry is noticed when the rank is read, not
  // when XP is first earned.
  EXPECT_TRUE(f.harness.Logged(
      LogLevel::Warning,
      "[EconomyManager] 'EconomyManager' has no RankMultiplier for rank 2; using the last one (rank 1)"));
  f.DecideRight(1);
  // 10 x 1.5, the last entry, where an unguarded index 2 would read past the end of the table.
  EXPECT_EQ(f.economy->CurrentXpToAdd, 15);
}

TEST(EconomyManager, a_rank_gained_on_the_rank_screen_prices_the_next_wave) {
  EconomyFixture f(true, {.xp = 90});
  f.DecideRight(1);
  EXPECT_EQ(f.economy->CurrentXpToAdd, 10);
  f.economy->ShowRewardMenu();
  f.economy->SaveTotalIncome();
  ASSERT_EQ(f.rank->currentRankIndex, 1) << "90 + 10 XP reach the second rank";
  // The rank screen's new rank does not reach the economy by itself; the economy prices by its own
  // CurrentRank until this call copies it.
  f.economy->RefreshRank();  // as the run controller does at the next wave's start
  EXPECT_EQ(f.economy->CurrentRank, 1);
  f.DecideRight(1);
  // 15 is the new wave's figure alone. Had the settled wave's 10 XP not been cleared, this would
  // read 25.
  EXPECT_EQ(f.economy->CurrentXpToAdd, 15);
  EXPECT_FALSE(f.economy->IsWaveSettled()) << "the new wave's figures opened it";
}

TEST(GameManager, a_settled_wave_without_a_rank_manager_is_reported) {
  testing_support::Harness harness;
  auto& manager = harness.world().CreateObject("GameManager").AddComponent<game::GameManager>();
  // The manager has no rank manager assigned, so the XP cannot be delivered. The call must return
  // with an error that names the lost amount.
  manager.ShowRankMenu(30);
  EXPECT_TRUE(
      harness.Logged(LogLevel::Error, "[GameManager] No rankManager assigned; the wave's 30 XP are not awarded"));
}
