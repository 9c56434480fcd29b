// The resource game: the store read at level start, the stage advancing by
// its rules, purchases at the stations, the merchant's coin hunt and the
// advert flows.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "engine/files.h"
#include "entities/swings.h"
#include "game/store.h"
#include "level/level_fixture.h"
#include "resources/advert_controller.h"
#include "resources/fake_adverts.h"
#include "resources/mercader.h"
#include "resources/recurssos.h"
#include "resources/stations.h"
#include "terrain/block_brick.h"

namespace pelko::test {

// Stand-ins for kinds of other subsystems, used only while those do not exist.
class rumbo_chase : public pk::Instance {
  PK_KIND(rumbo_chase, pk::Instance)
};
PK_DEFINE_KIND(rumbo_chase)
class rumbo_chase_boss : public pk::Instance {
  PK_KIND(rumbo_chase_boss, pk::Instance)
};
PK_DEFINE_KIND(rumbo_chase_boss)
class rumbo_chase_boss2 : public pk::Instance {
  PK_KIND(rumbo_chase_boss2, pk::Instance)
};
PK_DEFINE_KIND(rumbo_chase_boss2)
class rumbo_chase_boss3 : public pk::Instance {
  PK_KIND(rumbo_chase_boss3, pk::Instance)
};
PK_DEFINE_KIND(rumbo_chase_boss3)
class rumbo_chase_boss4 : public pk::Instance {
  PK_KIND(rumbo_chase_boss4, pk::Instance)
};
PK_DEFINE_KIND(rumbo_chase_boss4)

namespace {

void stand_ins() {
  kind_or_stand_in<rumbo_chase>("rumbo_chase");
  kind_or_stand_in<rumbo_chase_boss>("rumbo_chase_boss");
  kind_or_stand_in<rumbo_chase_boss2>("rumbo_chase_boss2");
  kind_or_stand_in<rumbo_chase_boss3>("rumbo_chase_boss3");
  kind_or_stand_in<rumbo_chase_boss4>("rumbo_chase_boss4");
}

struct Folder {
  std::filesystem::path dir;
  Folder() {
    // mkdtemp overwrites the six X in place, so this must be a writable array and not a pointer to
    // a literal.
    char tmpl[] = "/tmp/pelko_res_XXXXXX";
    dir = mkdtemp(tmpl);
  }
  ~Folder() { std::filesystem::remove_all(dir); }
  std::string store() const { return (dir / "recursos2.ini").string(); }
  void write_store(const std::string& text) const { std::ofstream(store()) << text; }
  std::string text() const {
    std::ifstream in(store());
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
  }
  // Searches the raw text, so it tells a key that was left out from one that merely reads as its
  // default.
  bool has(const char* key) const {
    return text().find(std::string(key) + "=") != std::string::npos;
  }
  double stored(const char* key) const {
    pk::Ini ini;
    ini.open(store());
    // A missing key reads as -1, a value the tests do not expect, so a check for 0 or 1 also
    // proves that the key was written.
    return ini.read_real("Recursos", key, -1);
  }
  // Points the game at this folder; call after the globals were reset.
  void use() const { global.directorio = dir.string() + "/"; }
};

// A level scene with a player, the store of `folder` and (optionally) a
// resource controller.
struct ResourceLevel {
  Folder& folder;
  std::unique_ptr<LevelScene> ls;
  ResourceLevel(Folder& f, std::function<void()> globals = {}, bool controller = true,
                double w = 2000, double px = 200)
      : folder(f) {
    stand_ins();
    ls = std::make_unique<LevelScene>(
        true, px, 300, w, 600,
        [controller](levelmanager& m) {
          if (controller) m.world->create<recurssos>(0, 0);
        },
        "rm_test",
        [&f, globals] {
          f.use();
          if (globals) globals();
        });
  }
  pk::World& w() { return ls->w(); }
  int count(const char* k) { return ls->count(k); }
};

TEST(ResourceStore, FirstRunWritesEveryDefault) {
  Folder f;
  ResourceLevel lv(f);
  for (const char* one : {"smile", "lenar", "ataque", "nivel", "flecha"}) {
    EXPECT_EQ(f.stored(one), 1) << one;
  }
  for (const char* zero : {"madera", "smiles_kill", "nivel_coin", "piedra", "hierro", "acero",
                           "oro", "rubi", "diamante", "fuego_rojo", "fuego_azul", "fuego_verde"}) {
    EXPECT_EQ(f.stored(zero), 0) << zero;
  }
  EXPECT_EQ(global.herramienta, 0);
}

// Wood is the exception among the missing keys: it loads as 0 and stays out of the file, while
// lenar is filled in with its default of 1.
TEST(ResourceStore, MissingWoodLoadsZeroWithoutAddingTheKey) {
  Folder f;
  f.write_store("[Recursos]\nnivel=3\nsmile=7\n");
  ResourceLevel lv(f);
  EXPECT_EQ(global.madera, 0);
  EXPECT_FALSE(f.has("madera"));
  EXPECT_EQ(global.nivel, 3);
  EXPECT_EQ(global.smile, 7);
  EXPECT_EQ(f.stored("lenar"), 1);  // missing keys get their default written
}

// Covers a word, a nan and an empty value next to a good one. The bad keys fall back one by one,
// so smile keeps its 12, and the default for nivel also replaces the nan in the file.
TEST(ResourceStore, JunkValuesLoadTheirDefaults) {
  Folder f;
  f.write_store("[Recursos]\nmadera=lots\nnivel=nan\nsmile=12\nlenar=\n");
  ResourceLevel lv(f);
  EXPECT_EQ(global.madera, 0);
  EXPECT_EQ(global.nivel, 1);
  EXPECT_EQ(global.smile, 12);
  EXPECT_EQ(global.lenar, 1);
  EXPECT_EQ(f.stored("nivel"), 1);
}

TEST(ResourceStore, AnUnreadableStoreIsNeverReplaced) {
  // Root ignores the permission bits, so the store could not be made unreadable.
  if (geteuid() == 0) GTEST_SKIP() << "root reads every file";
  Folder f;
  f.write_store("[Recursos]\nmadera=500\n");
  std::filesystem::permissions(f.store(), std::filesystem::perms::none);
  ResourceLevel lv(f);
  // Access has to come back before text() reads the file, or the comparison would see nothing.
  std::filesystem::permissions(f.store(), std::filesystem::perms::owner_all);
  EXPECT_EQ(f.text(), "[Recursos]\nmadera=500\n");
}

// One row: the values put into nivel, madera and smiles_kill, then the stage expected one frame
// later. chasers counts those made by the stage rules alone, without the supply the test adds, and
// a null boss means that none is looked for.
struct StageCase {
  double stage, wood, defeated;
  double next;
  int chasers;  // created in that frame
  const char* boss;
};

class StageRules : public ::testing::TestWithParam<StageCase> {};

TEST_P(StageRules, AdvanceInOrderWithinOneFrame) {
  const StageCase c = GetParam();
  Folder f;
  ResourceLevel lv(f, {}, false);
  global.nivel = c.stage;
  global.madera = c.wood;
  global.smiles_kill = c.defeated;
  auto* r = lv.w().create<recurssos>(0, 0);
  global.nivel = c.stage;  // the controller read the store; put the case back
  global.madera = c.wood;
  global.smiles_kill = c.defeated;
  const int before = lv.count("rumbo_chase");
  lv.ls->run(1);
  EXPECT_EQ(global.nivel, c.next);
  // Above stage 4 the supply adds two when none is hunting yet.
  int expected = c.chasers;
  // Stage 13 with 81 defeated moves to 14, whose rule makes no chaser, so 2 are expected from the
  // supply. Stage 10 with 61 brings 6 by its rule, and the supply adds none to them.
  if (c.next > 4 && expected == 0 && before == 0) expected = 2;
  if (c.next == 8 && expected == 0) expected = 1;
  EXPECT_EQ(lv.count("rumbo_chase") - before, expected);
  if (c.boss) {
    EXPECT_EQ(lv.count(c.boss), 1);
  }
  if (c.next != c.stage) {
    lv.ls->run(1);
    EXPECT_EQ(f.stored("nivel"), c.next) << "the stage save runs one frame after";
  }
  (void)r;
}

// Neighbouring rows pin a threshold: 78 wood leaves stage 0 and 77 does not. Several rules can
// also fire in one frame: 70 defeated is enough for the steps out of 9, 10 and 11, so stage 9 ends
// at 12 with the 6 chasers of the second step and the boss of the third. Stage 28 stays put even
// at 999.
INSTANTIATE_TEST_SUITE_P(
    Table, StageRules,
    ::testing::Values(StageCase{0, 78, 0, 1, 0, nullptr}, StageCase{0, 77, 0, 0, 0, nullptr},
                      // the second rule waits for the next frame after the first
                      StageCase{0, 1000, 0, 1, 0, nullptr}, StageCase{1, 1000, 0, 2, 0, nullptr},
                      StageCase{9, 0, 51, 10, 0, nullptr}, StageCase{10, 0, 61, 11, 6, nullptr},
                      StageCase{11, 0, 67, 12, 0, "rumbo_chase_boss3"},
                      StageCase{9, 0, 70, 12, 6, "rumbo_chase_boss3"},
                      StageCase{13, 0, 81, 14, 0, nullptr}, StageCase{14, 0, 97, 15, 0, nullptr},
                      StageCase{15, 0, 111, 16, 2, nullptr}, StageCase{17, 0, 131, 18, 8, nullptr},
                      StageCase{18, 0, 141, 19, 14, nullptr}, StageCase{19, 0, 151, 21, 0, nullptr},
                      StageCase{21, 0, 161, 22, 0, "rumbo_chase_boss2"},
                      StageCase{27, 0, 261, 28, 0, "rumbo_chase_boss4"},
                      StageCase{28, 0, 999, 28, 0, nullptr},
                      StageCase{29, 0, 301, 30, 0, nullptr}));

TEST(StageRules, StageEightKeepsAChaserNearTheController) {
  Folder f;
  ResourceLevel lv(f, [] {});
  global.nivel = 8;
  lv.ls->run(1);
  ASSERT_GE(lv.count("rumbo_chase"), 1);
  // With every chaser gone, the one counted after the next frame must be a new one.
  for (pk::Instance* c : lv.w().all(*pk::KindRegistry::get().by_name("rumbo_chase"))) c->destroy();
  lv.ls->run(1);
  EXPECT_EQ(lv.count("rumbo_chase"), 1);
}

// The 100 wood would be enough to leave stage 0, which takes 78, so the missing player is the only
// thing holding the stage back.
TEST(StageRules, NothingAdvancesWithoutAPlayer) {
  Folder f;
  f.write_store("[Recursos]\nmadera=100\nnivel=0\n");
  ResourceLevel lv(f);
  lv.ls->player()->destroy();
  lv.ls->run(3);
  EXPECT_EQ(global.nivel, 0);
}

// With cobrar at 1 an ICE costs one piedra. At 0 the creation returns null and leaves the counter
// at 0; with 2 it succeeds, and the 1 left over is written to the store at once.
TEST(CreationCharge, ARefusalSoundsAndBlinksTheShortCounter) {
  Folder f;
  ResourceLevel lv(f);
  lv.ls->add_sound("snd_wrong");
  global.cobrar = 1;
  global.piedra = 0;
  EXPECT_EQ(lv.w().create<ICE>(320, 200), nullptr);
  EXPECT_TRUE(lv.w().audio.is_playing("snd_wrong"));
  EXPECT_EQ(global.piedra, 0);
  // A blink belongs to one counter, picked by its address, and to a span of frames: it is under
  // way in the frame of the refusal and over 60 frames later.
  EXPECT_TRUE(counter_blinked_out(&global.piedra, lv.w().frame));
  EXPECT_FALSE(counter_blinked_out(&global.madera, lv.w().frame));
  EXPECT_FALSE(counter_blinked_out(&global.piedra, lv.w().frame + 60));
  global.piedra = 2;
  EXPECT_NE(lv.w().create<ICE>(336, 200), nullptr);
  EXPECT_EQ(f.stored("piedra"), 1);
}

// --- stations ---

struct Stations {
  Folder f;
  std::unique_ptr<ResourceLevel> lv;
  explicit Stations(std::function<void()> g) {
    lv = std::make_unique<ResourceLevel>(f, g, false, 9600, 9100);
    place_stations(lv->w());
  }
  pk::World& w() { return lv->w(); }
  // The player swings the axe standing in the middle of the station's picture.
  pk::Instance* swing(const pk::Instance& at) {
    const pk::Box b = at.box();
    pelko* p = lv->ls->player();
    p->x = (b.l + b.r) / 2;
    p->y = (b.t + b.b) / 2 - 16;
    // Without gravity or vertical speed the player hangs in place, so the swing stays on the
    // station while it lasts.
    p->gravity = 0;
    p->vspeed = 0;
    return w().create<hacha>(p->x, p->y);
  }
  // Presses and releases at the centre of a station. The release gets a frame of its own, so that
  // the next click is a new press, and a click therefore takes two frames.
  void click(const pk::Instance& at) {
    pk::Input& in = w().input;
    const pk::Box b = at.box();
    const double vx = (b.l + b.r) / 2 - w().camera.x, vy = (b.t + b.b) / 2 - w().camera.y;
    in.raw_pointer(vx, vy, vx, vy);
    in.raw_button(true);
    lv->ls->run(1);
    in.raw_button(false);
    lv->ls->run(1);
  }
};

// The prices are 3, 6 and 9 for the levels 2, 3 and 4, taken from madera and smile alike. The run
// has five frames for three purchases, so it also shows that buying stops when nothing is left.
TEST(Stations, OneSwingThroughTheWizardBuysALevelEveryFrame) {
  Stations s([] { global.nivel = 4; });
  global.madera = global.smile = 3 + 6 + 9;  // exactly three levels
  global.flecha = 1;
  auto* m = s.w().first<mago>();
  ASSERT_TRUE(m);
  s.swing(*m);
  s.lv->ls->run(5);
  EXPECT_EQ(global.flecha, 4);
  EXPECT_EQ(global.madera, 0);
  EXPECT_EQ(global.smile, 0);
  EXPECT_EQ(s.f.stored("flecha"), 4);
  EXPECT_EQ(s.f.stored("madera"), 0);
}

// The price is the current level: 1 at lenar 1 and 2 at lenar 2, which leaves 97 of the 100 wood.
// The first sale falls within 60 frames, and the second has to wait for frame 61.
TEST(Stations, TheAxeStationSellsOncePerSixtyFrames) {
  Stations s([] {});
  global.madera = 100;
  global.lenar = 1;
  auto* u = s.w().first<up_lenar>();
  ASSERT_TRUE(u);
  // The player keeps swinging: a new swing whenever the last one is done.
  auto keep_swinging = [&](int frames) {
    for (int f = 0; f < frames; ++f) {
      if (!s.w().first<hacha>()) s.swing(*u);
      s.lv->ls->run(1);
    }
  };
  keep_swinging(60);
  EXPECT_EQ(global.lenar, 2);
  keep_swinging(1);
  EXPECT_EQ(global.lenar, 3);
  EXPECT_EQ(global.madera, 100 - 1 - 2);
  EXPECT_EQ(s.f.stored("lenar"), 3);
}

TEST(Stations, AClickWithTooLittleWoodBuysNothing) {
  Stations s([] {});
  global.nivel = 3;
  global.ataque = 2;
  // An attack level costs 4 of madera and 4 of smile here, so 3 is one short; the second click
  // pays exactly, taking smile from 10 to 6.
  global.madera = 3;
  global.smile = 10;
  auto* a = s.w().first<up_ataque>();
  ASSERT_TRUE(a);
  s.click(*a);
  EXPECT_EQ(global.ataque, 2);
  EXPECT_EQ(global.madera, 3);
  global.madera = 4;
  s.click(*a);
  EXPECT_EQ(global.ataque, 3);
  EXPECT_EQ(global.madera, 0);
  EXPECT_EQ(global.smile, 6);
  EXPECT_EQ(s.f.stored("ataque"), 3);
}

TEST(Stations, AtStageTwoTheAttackStationNeitherSellsNorDraws) {
  Stations s([] {});
  global.nivel = 2;
  global.ataque = 1;
  // Plenty of both, so a lack of funds cannot be why nothing is sold.
  global.madera = global.smile = 50;
  auto* a = s.w().first<up_ataque>();
  s.click(*a);
  EXPECT_EQ(global.ataque, 1);
  EXPECT_EQ(global.madera, 50);
}

TEST(Stations, HealthFourToFiveAtStageFiveBringsOneBoss) {
  Stations s([] {});
  global.nivel = 5;
  global.flecha = 4;
  global.madera = global.smile = 12;
  s.click(*s.w().first<mago>());
  EXPECT_EQ(global.flecha, 5);
  s.lv->ls->run(3);
  EXPECT_EQ(global.nivel, 6);
  EXPECT_EQ(s.lv->count("rumbo_chase_boss"), 1);
}

TEST(Stations, AxeAndAttackLevelsOpenStagesTwoToFour) {
  Stations s([] {});
  global.nivel = 1;
  global.lenar = 5;
  global.ataque = 5;
  s.lv->ls->run(1);
  EXPECT_EQ(global.nivel, 4);
}

TEST(Stations, NotMadeInALevelNarrowerThanTheirPoints) {
  Folder f;
  ResourceLevel lv(f, {}, false, 9300, 200);
  place_stations(lv.w());
  EXPECT_TRUE(lv.w().first<mago>());
  EXPECT_TRUE(lv.w().first<up_ataque>());
  EXPECT_FALSE(lv.w().first<up_lenar>());
}

// The values follow 90 ms slots: 10 and 200 fall in slots 0 and 2, where the scale sways by at
// most 0.001, and 100 falls in slot 1, where it is 1.4.
TEST(Stations, PulsingPointerBlinksEveryNinetyMilliseconds) {
  EXPECT_NEAR(pulse_scale(10), 1 + 0.001 * std::sin(2 * M_PI * 10 / 90), 1e-12);
  EXPECT_EQ(pulse_scale(100), 1.4);
  EXPECT_NEAR(pulse_scale(200), 1 + 0.001 * std::sin(2 * M_PI * 200 / 90), 1e-12);
}

// --- the merchant ---

TEST(Merchant, ComesAtStageSevenWithFiveCoins) {
  Stations s([] {});
  global.nivel = 7;
  s.lv->ls->run(2);
  auto* m = s.w().first<mercader>();
  ASSERT_TRUE(m);
  EXPECT_EQ(m->x, up_lenar::px + 108);
  EXPECT_EQ(global.colectar_coinrojas, 5);
  EXPECT_EQ(s.lv->count("red_coin"), 5);
}

// A touch with no coins left moves the hunt on and sets the next number: 5 coins, then 10, and 20
// at phase 3, which also raises the stage to 8. Finding those 20 takes phase 3 to 5 in one touch
// and the stage to 9.
TEST(Merchant, PhasesAdvanceOnlyWhenEveryCoinIsFound) {
  Stations s([] {});
  global.nivel = 7;
  s.lv->ls->run(1);
  auto* m = s.w().first<mercader>();
  ASSERT_TRUE(m);
  m->axe_touch();  // coins still out: nothing happens
  EXPECT_EQ(global.nivel_coin, 0);
  global.colectar_coinrojas = 0;
  m->axe_touch();
  EXPECT_EQ(global.nivel_coin, 1);
  EXPECT_EQ(global.colectar_coinrojas, 10);
  global.colectar_coinrojas = 0;
  m->axe_touch();
  EXPECT_EQ(global.nivel_coin, 2);
  global.colectar_coinrojas = 0;
  m->axe_touch();
  EXPECT_EQ(global.nivel_coin, 3);
  EXPECT_EQ(global.colectar_coinrojas, 20);
  EXPECT_EQ(global.nivel, 8);
  EXPECT_EQ(s.f.stored("nivel"), 8);
  // All 20 coins of the third hunt found: one touch goes all the way.
  global.colectar_coinrojas = 0;
  m->axe_touch();
  EXPECT_EQ(global.nivel_coin, 5);
  EXPECT_EQ(global.nivel, 9);
  EXPECT_EQ(s.f.stored("nivel_coin"), 5);
}

// --- adverts ---

struct AdvertWorld {
  // The order of these members matters. The fake is in place before the level is built, and at the
  // end the level goes first, then the folder, then the service is taken out before the fake is
  // gone.
  FakeAdverts ads;
  UseAdverts use{ads};
  Folder f;
  std::unique_ptr<ResourceLevel> lv;
  advert_controller* ac = nullptr;
  AdvertWorld() {
    lv = std::make_unique<ResourceLevel>(f);
    ac = lv->w().create<advert_controller>(0, 0);
  }
  void answer(pk::AdEvent e, const std::string& reward = "") {
    ads.queued.push_back({e, reward});
    lv->ls->run(1);
  }
};

TEST(Adverts, StartGivesTheUnitAndABannerEveryFifteenSeconds) {
  AdvertWorld a;
  EXPECT_EQ(a.ads.count("initialise"), 1);
  EXPECT_EQ(a.ads.count(std::string("unit ") + advert_controller::rewarded_unit), 1);
  a.lv->ls->run(2);
  EXPECT_EQ(a.ads.count("create_banner"), 1);
  // 900 frames at 60 per second are the fifteen seconds between banners.
  a.lv->ls->run(900);
  EXPECT_EQ(a.ads.count("create_banner"), 2);
}

// A failure must not end the chain that starts with initialised: the controller marks requests as
// non-personalised and still loads three kinds of advert.
TEST(Adverts, AFailedConsentUpdateStillLoadsNonPersonalised) {
  AdvertWorld a;
  a.answer(pk::AdEvent::initialised);
  EXPECT_EQ(a.ads.count("request_consent_update"), 1);
  a.answer(pk::AdEvent::consent_info_update_failed);
  EXPECT_EQ(a.ads.count("set_non_personalised"), 1);
  EXPECT_EQ(a.ads.count("load_rewarded_video"), 1);
  EXPECT_EQ(a.ads.count("load_rewarded_interstitial"), 1);
  EXPECT_EQ(a.ads.count("load_app_open"), 1);
}

TEST(Adverts, RequiredConsentShowsTheFormThenLoads) {
  AdvertWorld a;
  a.ads.consent_needed = true;
  a.answer(pk::AdEvent::consent_info_updated);
  EXPECT_EQ(a.ads.count("load_consent_form"), 1);
  a.answer(pk::AdEvent::consent_form_loaded);
  EXPECT_EQ(a.ads.count("show_consent_form"), 1);
  // Showing the form is not yet an answer, so no advert is requested before consent_form_shown
  // arrives.
  EXPECT_EQ(a.ads.count("load_rewarded_video"), 0);
  a.answer(pk::AdEvent::consent_form_shown);
  EXPECT_EQ(a.ads.count("load_rewarded_video"), 1);
}

// At lenar 3 the video grants 15 wood and the interstitial 30 more, which makes 45. The store must
// stay as it was: the grant lives in the globals only.
TEST(Adverts, RewardsGrantWoodByAxeLevelWithoutWriting) {
  AdvertWorld a;
  global.lenar = 3;
  global.madera = 0;
  const std::string before = a.f.text();
  a.answer(pk::AdEvent::rewarded_video_reward, "madera");
  EXPECT_EQ(global.madera, 15);
  a.answer(pk::AdEvent::rewarded_interstitial_reward);
  EXPECT_EQ(global.madera, 45);
  EXPECT_EQ(a.f.text(), before);
}

TEST(Adverts, DismissingGrantsNothingAndRequestsAgain) {
  AdvertWorld a;
  global.madera = 5;
  a.answer(pk::AdEvent::rewarded_video_dismissed);
  EXPECT_EQ(global.madera, 5);
  EXPECT_EQ(a.ads.count("load_rewarded_video"), 1);
  a.answer(pk::AdEvent::none);  // an answer without a type changes nothing
  // The four are initialise, the unit, the first banner and the renewed video request, so the
  // answer without a type added none.
  EXPECT_EQ(a.ads.calls.size(), 4u);
}

TEST(Adverts, SceneEndShowsAReadyInterstitialAndAsksForTheNext) {
  AdvertWorld a;
  a.ac->on_scene_end();
  EXPECT_EQ(a.ads.count("show_interstitial"), 0);
  EXPECT_EQ(a.ads.count("load_interstitial"), 1);
  a.ads.inter = true;
  a.ac->on_scene_end();
  EXPECT_EQ(a.ads.count("show_interstitial"), 1);
  EXPECT_EQ(a.ads.count("load_interstitial"), 2);
}

TEST(Adverts, TheDesktopServiceNeverHasAnAdvert) {
  pk::Adverts& d = pk::adverts();
  EXPECT_FALSE(d.rewarded_video_loaded());
  EXPECT_FALSE(d.rewarded_interstitial_loaded());
  EXPECT_FALSE(d.interstitial_loaded());
  EXPECT_TRUE(d.take_answers().empty());
}

}  // namespace
}  // namespace pelko::test
