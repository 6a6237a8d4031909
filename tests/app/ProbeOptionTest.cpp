/*
 * Checks that the option parser collects the --probe addresses in the order given and leaves the
 * list empty without the flag.
 */
#include <gtest/gtest.h>

#include "app/Options.h"

namespace {

TEST(ProbeOption, probe_urls_are_taken_in_order_one_per_flag_and_the_flag_may_repeat) {
  const char* argv[] = {"edgewatch",  "--probe", "http://127.0.0.1:8080/204",
                        "--headless", "--probe", "https://proxy.example/ok"};
  // The count of 6 includes the program name. Having --headless between the probes shows they need
  // not be adjacent.
  const app::ParseResult parsed = app::ParseOptions(6, argv);
  ASSERT_TRUE(parsed.options);
  EXPECT_EQ(parsed.options->probes,
            (std::vector<std::string>{"http://127.0.0.1:8080/204", "https://proxy.example/ok"}));
  EXPECT_TRUE(parsed.options->headless);

  const char* none[] = {"edgewatch"};
  ASSERT_TRUE(app::ParseOptions(1, none).options);
  EXPECT_TRUE(app::ParseOptions(1, none).options->probes.empty()) << "no flag keeps the default probes";
}

}  // namespace
