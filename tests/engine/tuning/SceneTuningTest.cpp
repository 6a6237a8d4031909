// Tuning files laid over a scene: values by scene, object and field name, set before the scene wakes;
// every mistake reported with its line and ignored, the rest applied.

#include "engine/tuning/SceneTuning.h"

#include <gtest/gtest.h>

#include <fstream>

#include "engine/core/Component.h"
#include "engine/core/Engine.h"
#include "engine/tuning/TuningFields.h"
#include "tests/support/Harness.h"

using engine::LogLevel;
using testing_support::Harness;
using testing_support::TempFolder;

namespace {

// The component being tuned, with one field of each kind a tuning value can have: number, whole
// number, true or false, and text. DescribeTuning pairs each name used in the files with the
// member it sets.
class Turret : public engine::Component {
 public:
  float range = 10.0f;
  int ammo = 5;
  bool armed = false;
  std::string label = "turret";
  // Left out of DescribeTuning, so no file can set it and only Awake changes it.
  float rangeSeenInAwake = 0.0f;

  void DescribeTuning(engine::TuningFields& fields) override {
    // The two numbers are the allowed limits, and they come back in the warnings: 101 for this
    // field is reported as out of range [0, 100].
    fields.Add("range", range, 0.0f, 100.0f);
    fields.Add("ammo", ammo, 0, 50);
    fields.Add("armed", armed);
    fields.Add("label", label);
  }
  // Records the range as it stands on waking. If tuning were applied after that, the copy would
  // miss the 42.5 from the file.
  void Awake() override { rangeSeenInAwake = range; }
};

// A scene "Yard" of two turrets named "Turret" and one named "Gate Turret", whose content sets a range.
struct YardFixture {
  Harness harness;
  TempFolder folder;
  std::shared_ptr<engine::SceneTuning> tuning = std::make_shared<engine::SceneTuning>();

  YardFixture() {
    engine::SceneDefinition yard;
    yard.name = "Yard";
    yard.build = [](engine::World& world) {
      for (const char* name : {"Turret", "Turret", "Gate Turret"}) {
        // 20 differs from the class default of 10 and from the values in the files, so a test can
        // tell which of the three sources a range came from.
        world.CreateObject(name).AddComponent<Turret>().range = 20.0f;
      }
    };
    harness.engine().scenes().Register(std::move(yard));
    harness.engine().scenes().Register(
        {"Field", {}, [](engine::World& world) { world.CreateObject("Turret").AddComponent<Turret>(); }});
  }

  // Writes the text to a file and adds it to the tuning. The order of calls matters: where two
  // files set the same field, the one added later wins.
  void AddFile(const std::string& name, const std::string& text) {
    const std::filesystem::path path = folder.path() / name;
    // The stream is a temporary that closes at the end of this statement, so the whole text is on
    // disk before the next lines load it.
    std::ofstream(path) << text;
    tuning->Add(engine::LoadTuningFile(path));
  }
  // Installs the tuning and then loads the scene, so files have to be added before this call. A
  // test that needs another load goes to the scene manager directly and leaves the tuning
  // installed once.
  void Load(const char* scene) {
    engine::InstallSceneTuning(harness.engine().scenes(), tuning);
    harness.engine().scenes().LoadSceneImmediately(scene);
  }
  // The pointers belong to the scene loaded now, so tests ask again after each load. The name must
  // match in full: "Turret" does not bring in "Gate Turret".
  std::vector<Turret*> Turrets(std::string_view name) {
    std::vector<Turret*> all;
    harness.world().FindObjectsOfType(all, true);
    std::erase_if(all, [&](Turret* turret) { return turret->gameObject().name() != name; });
    return all;
  }
  // The warnings that name this line of the file.
  std::vector<std::string> WarningsAbout(const std::string& file, int line) {
    std::vector<std::string> found;
    const std::string mark = "'" + (folder.path() / file).string() + "' line " + std::to_string(line) + ":";
    for (const engine::LogLine& logged : engine::LogCapture::Lines()) {
      if (logged.level == LogLevel::Warning && logged.text.find(mark) != std::string::npos) {
        found.push_back(logged.text);
      }
    }
    return found;
  }
};

}  // namespace

TEST(SceneTuning, sets_fields_by_scene_object_and_name_on_every_object_of_that_name_before_it_wakes) {
  YardFixture yard;
  yard.AddFile("tuning.toml",
               "[Yard.Turret]\n"
               "range = 42.5\n"
               "ammo = 9\n"
               "armed = true\n"
               "label = \"north\"\n"
               "[Yard.\"Gate Turret\"]\n"
               "range = 7\n"  // an integer is taken by a float field
               "[Field.Turret]\n"
               "ammo = 1\n");
  yard.AddFile("mine.toml", "[Yard.Turret]\nammo = 12\n");  // a later file wins
  yard.Load("Yard");

  const std::vector<Turret*> turrets = yard.Turrets("Turret");
  ASSERT_EQ(turrets.size(), 2u);
  for (const Turret* turret : turrets) {
    EXPECT_FLOAT_EQ(turret->range, 42.5f);
    EXPECT_FLOAT_EQ(turret->rangeSeenInAwake, 42.5f);
    // The first file says 9 and the second 12. Only this field is replaced: range, armed and label
    // keep the values of the first file.
    EXPECT_EQ(turret->ammo, 12);
    EXPECT_TRUE(turret->armed);
    EXPECT_EQ(turret->label, "north");
  }
  ASSERT_EQ(yard.Turrets("Gate Turret").size(), 1u);
  EXPECT_FLOAT_EQ(yard.Turrets("Gate Turret")[0]->range, 7.0f);
  EXPECT_EQ(yard.Turrets("Gate Turret")[0]->ammo, 5) << "values for another object stay off it";
  // Each value written counts, replaced ones too: four from the first file and one from the
  // second, on two turrets, make 10, and the range of the gate turret makes 11.
  EXPECT_TRUE(yard.harness.Logged(LogLevel::Info, "Tuning: 11 values set in scene 'Yard'"));

  // The other scene gets its own entries when it is built.
  yard.harness.engine().scenes().LoadSceneImmediately("Field");
  ASSERT_EQ(yard.Turrets("Turret").size(), 1u);
  EXPECT_EQ(yard.Turrets("Turret")[0]->ammo, 1);
  // The entry for this scene sets only ammo, so range shows the class default and nothing of the
  // 42.5 meant for the other scene.
  EXPECT_FLOAT_EQ(yard.Turrets("Turret")[0]->range, 10.0f);
}

TEST(SceneTuning, each_mistake_is_reported_once_with_its_line_and_ignored_while_the_rest_applies) {
  struct Mistake {
    int line;
    const char* says;
  };
  YardFixture yard;
  // The expected line numbers below count the lines of this text, so adding or removing one here
  // shifts every number after it.
  yard.AddFile("tuning.toml",
               "[Yard.Turret]\n"
               "range = \"far\"\n"              // 2: wrong type
               "ammo = 2.5\n"                   // 3: not a whole number
               "armed = 1\n"                    // 4: not a boolean
               "label = 3\n"                    // 5: not a text
               "speed = 3.0\n"                  // 6: unknown field
               "[Yard.Turret2]\n"               //
               "range = 5.0\n"                  // 8: unknown object
               "[Yard.\"Gate Turret\"]\n"       //
               "range = 101.0\n"                // 10: out of range
               "ammo = -1\n"                    // 11: out of range
               "armed = true\n"                 // 12: fine
               "label = [1, 2]\n"               // 13: not a value a field can take
               "[Nowhere.Turret]\n"             //
               "range = 1.0\n"                  // 15: unknown scene
               "[Yard.Turret.nested]\n"         // 16: a table is not a field
               "x = 1\n"                        //
               "[Yard.\"Gate Turret\".more]\n"  // 18: nor is this one
               "range = inf\n");
  yard.Load("Yard");

  const Mistake mistakes[] = {
      {2, "expects a number, not \"far\""},
      {3, "expects a whole number, not 2.5"},
      {4, "expects true or false, not 1"},
      {5, "expects a text in quotes, not 3"},
      {6, "no tuning field of that name on the object"},
      {8, "no object of that name in the scene"},
      {10, "101 is out of range [0, 100]"},
      {11, "-1 is out of range [0, 50]"},
      {13, "a tuning value is a number, true or false, or a text in quotes"},
      {15, "there is no scene of that name"},
  };
  for (const Mistake& mistake : mistakes) {
    SCOPED_TRACE("line " + std::to_string(mistake.line));
    const std::vector<std::string> warnings = yard.WarningsAbout("tuning.toml", mistake.line);
    // Two objects are named "Turret", yet a wrong line for them gives one warning, not one for
    // each object.
    ASSERT_EQ(warnings.size(), 1u);
    EXPECT_NE(warnings[0].find(mistake.says), std::string::npos) << warnings[0];
  }
  // A table below an object's table is not a field: reported where it opens.
  EXPECT_EQ(yard.WarningsAbout("tuning.toml", 16).size(), 1u);
  EXPECT_EQ(yard.WarningsAbout("tuning.toml", 18).size(), 1u);

  // Every line for these turrets was wrong, so they keep the range set by the scene content and
  // the class defaults for the rest.
  for (const Turret* turret : yard.Turrets("Turret")) {
    EXPECT_FLOAT_EQ(turret->range, 20.0f);
    EXPECT_EQ(turret->ammo, 5);
    EXPECT_FALSE(turret->armed);
  }
  const Turret& gate = *yard.Turrets("Gate Turret").at(0);
  // A value out of range is dropped, not clamped: 101 leaves the content's 20 in place and does
  // not become 100.
  EXPECT_FLOAT_EQ(gate.range, 20.0f);
  EXPECT_TRUE(gate.armed) << "the good line between the bad ones applies";

  // Loading the scene again applies the same and says nothing new.
  const size_t warnings = engine::LogCapture::Lines().size();
  // The log length was taken just before this load, so only lines added by it are checked. Lines
  // of other levels may appear; new warnings may not.
  yard.harness.engine().scenes().LoadSceneImmediately("Yard");
  // The load builds new turrets with armed false, so true here means the tuning was applied a
  // second time.
  EXPECT_TRUE(yard.Turrets("Gate Turret").at(0)->armed);
  for (size_t i = warnings; i < engine::LogCapture::Lines().size(); ++i) {
    EXPECT_NE(engine::LogCapture::Lines()[i].level, LogLevel::Warning) << engine::LogCapture::Lines()[i].text;
  }
}

TEST(SceneTuning, a_file_that_is_not_valid_toml_applies_nothing_and_says_where) {
  struct Broken {
    const char* text;
    int line;
    const char* says;
  };
  const Broken cases[] = {
      {"[Yard.Turret]\nammo = 9\nrange = = 3\n", 3, "not valid TOML"},
      {"[Yard.Turret]\nammo = 9\n[Yard.Turret\n", 3, "not valid TOML"},
      {"[Yard.Turret]\nammo = 9\nrange = 3 \xc3\xa9\n", 3, "a character outside ASCII is allowed only in strings"},
      {"[Yard.Turret]\nammo = 9\nlabel = \"caf\xc3\xa9\"\n", 3, "a string holds a character the parser cannot take"},
  };
  for (const Broken& broken : cases) {
    SCOPED_TRACE(broken.text);
    YardFixture yard;
    yard.AddFile("tuning.toml", broken.text);
    yard.Load("Yard");
    const std::vector<std::string> warnings = yard.WarningsAbout("tuning.toml", broken.line);
    ASSERT_EQ(warnings.size(), 1u);
    EXPECT_NE(warnings[0].find(broken.says), std::string::npos) << warnings[0];
    for (const Turret* turret : yard.Turrets("Turret")) EXPECT_EQ(turret->ammo, 5);
  }
}

TEST(SceneTuning, a_missing_file_is_reported_and_the_game_goes_on) {
  YardFixture yard;
  // Goes around AddFile, which would create the file.
  yard.tuning->Add(engine::LoadTuningFile(yard.folder.path() / "absent.toml"));
  yard.Load("Yard");
  EXPECT_EQ(yard.WarningsAbout("absent.toml", 0).size(), 1u);
  EXPECT_EQ(yard.Turrets("Turret").size(), 2u);
}
