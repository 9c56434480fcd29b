// The tool swings, the red coins they mine, and the pickups that fill the
// resource store.
#include <gtest/gtest.h>

#include <sys/resource.h>

#include <csignal>
#include <fstream>

#include "entities/pickups.h"
#include "entities/red_coin.h"
#include "entities/swings.h"
#include "game/kind_refs.h"
#include "game/sounds.h"
#include "item_world.h"

namespace pelko::test {
namespace {

// Follows tools from swing to store: how long a swing lasts, how an axe wears down a red coin, and
// how pickups raise a global and write it to the store file. Swings and pickups are tested against
// a still_player whose position the test sets, while mining keeps an axe alive through the mine
// helper. Ids are saved early because many of these instances remove themselves, and existence is
// checked by id afterwards. The last test makes the store write fail by limiting file size for the
// whole process, so it must put that limit back.
TEST(Swing, TheAxeTurnsEighteenFramesAndTheSwordNineteen) {
  struct Case {
    bool sword;
    double level;
    int frames;
  } cases[] = {{false, 1, 18}, {false, 3, 18}, {true, 1, 19}, {true, 4, 19}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << (c.sword ? "sword " : "axe ") << c.level);
    ItemWorld t;
    // The other tool's level is set to 9, so a swing that read the wrong global would show frame
    // 9.
    global.lenar = c.sword ? 9 : c.level;
    global.ataque = c.sword ? c.level : 9;
    still_player* p = t.player(100, 100);
    pk::Instance* s = c.sword ? static_cast<pk::Instance*>(t.world.create<espada>(100, 120))
                              : t.world.create<hacha>(100, 120);
    int id = s->id;
    EXPECT_EQ(s->image_index, c.level) << "the frame is the tool's level";
    EXPECT_TRUE(t.world.audio.is_playing(snd::bump));
    p->x = 140;  // it follows the player
    t.run(c.frames - 1);
    ASSERT_TRUE(t.world.exists(id));
    // At 20 degrees a frame the axe stands at 340 after 17 frames and goes on reaching 360. The
    // sword is still there at 360 after 18 frames and goes one frame later.
    EXPECT_EQ(s->image_angle, 20.0 * (c.frames - 1));
    EXPECT_EQ(s->x, 140);
    EXPECT_EQ(s->y, 100 + (c.sword ? espada::kReach : hacha::kReach));
    t.run(1);
    EXPECT_FALSE(t.world.exists(id));
  }
}

// Keeps one axe over the coin, held from ending its turn.
void mine(ItemWorld& t, int frames) {
  for (int f = 0; f < frames; ++f) {
    // Turning the angle back before each frame keeps the axe from completing its circle, so the
    // coin is touched without a gap. A new axe is made only when there is none.
    if (pk::Instance* a = t.world.first<hacha>())
      a->image_angle = 0;
    else
      t.world.create<hacha>(100, 100);
    t.run(1);
  }
}

TEST(RedCoin, TheAxeWearsItDownOverAHundredAndOneFramesWithOneSparkleAtATime) {
  ItemWorld t;
  global.colectar_coinrojas = 3;
  t.player(100, 84);
  red_coin* c = t.world.create<red_coin>(92, 100);
  int id = c->id;
  t.run(1);
  EXPECT_EQ(c->image_index, 10) << "whole";
  int most_sparkles = 0;
  for (int f = 0; f < 100; ++f) {
    // Mined one frame at a time so that the sparkles are counted after each frame; a single call
    // for 100 frames would hide a moment with two of them.
    mine(t, 1);
    most_sparkles = std::max(most_sparkles, t.count<redcoin_adorno>());
  }
  ASSERT_TRUE(t.world.exists(id));
  EXPECT_EQ(c->vida, 0);
  EXPECT_EQ(int(c->image_index), 0) << "worn to its last frame";
  EXPECT_EQ(most_sparkles, 1);
  EXPECT_EQ(global.colectar_coinrojas, 3);
  mine(t, 1);
  // Zero is not the end: the coin goes only once vida is below it, and on the following frame, so
  // the pointer can still be read here. The counter of coins left drops from 3 to 2 with the
  // removal.
  EXPECT_EQ(c->vida, -1);
  t.run(1);
  EXPECT_FALSE(t.world.exists(id)) << "gone after the 101st frame";
  EXPECT_EQ(global.colectar_coinrojas, 2);
  EXPECT_TRUE(t.world.audio.is_playing(snd::correct));
}

TEST(RedCoin, ABuriedCoinRisesOutOfTheGround) {
  ItemWorld t;
  const pk::KindDesc* ground = kinds::ground.get();
  ASSERT_NE(ground, nullptr);
  t.world.create(*ground, 96, 112);
  red_coin* c = t.world.create<red_coin>(96, 104);
  t.run(30);
  // The tile's top is 112, so bottom row 111 is just clear of it. The lower bound of 108 makes
  // sure the coin does not keep rising.
  EXPECT_LE(c->bbox_bottom(), 111) << "out of the tile";
  EXPECT_GE(c->bbox_bottom(), 108);
}

TEST(Pickup, EachAddsToItsResourceAndWritesTheStore) {
  struct Case {
    const pk::KindDesc* kind;
    double Globals::*value;
    const char* key;
    double amount;
    bool chime;
  } cases[] = {
      {&smile::desc(), &Globals::smile, "smile", 1, true},
      {&piedra::desc(), &Globals::piedra, "piedra", 3, true},
      {&hierro::desc(), &Globals::hierro, "hierro", 3, true},
      {&acero::desc(), &Globals::acero, "acero", 3, false},
      {&oro::desc(), &Globals::oro, "oro", 3, true},
      {&rubi::desc(), &Globals::rubi, "rubi", 3, true},
      {&diama::desc(), &Globals::diamante, "diamante", 3, true},
      {&fuego_rojo::desc(), &Globals::fuego_rojo, "fuego_rojo", 3, true},
      {&fuego_verde::desc(), &Globals::fuego_azul, "fuego_azul", 3, true},  // green pays in blue
      {&fuego_azul::desc(), &Globals::fuego_azul, "fuego_azul", 3, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.kind->name);
    ItemWorld t;
    // Starts at 4, not 0, to tell adding from setting: a stone must give 4 + 3 = 7, and a smile 4
    // + 1 = 5.
    global.*c.value = 4;
    pk::Instance* i = t.world.create(*c.kind, 300, 300);
    t.run(2);
    EXPECT_TRUE(i->alive()) << "it waits for the player";
    // The smile already chimes when it appears, so old sounds are silenced to make the check below
    // hear only the pickup.
    t.mixer.stop_all();
    t.player(i->x + 4, i->y - 8);
    t.run(1);
    EXPECT_EQ(t.world.count(*c.kind), 0);
    EXPECT_EQ(global.*c.value, 4 + c.amount);
    EXPECT_NE(t.store_text().find(std::string(c.key) + "=" + std::to_string(int(4 + c.amount))),
              std::string::npos)
        << t.store_text();
    EXPECT_EQ(t.world.audio.is_playing(snd::correct), c.chime);
    EXPECT_EQ(global.fuego_verde, 0) << "nothing adds green fire";
  }
}

TEST(Pickup, TheSmileChimesAndRisesAsItAppears) {
  ItemWorld t;
  smile* s = t.world.create<smile>(64, 100);
  // The rise of 15 px, from 100 to 85, happens during creation; no frame has run yet.
  EXPECT_EQ(s->y, 85);
  EXPECT_TRUE(t.world.audio.is_playing(snd::correct));
}

TEST(Pickup, WoodCountsAtOnceAndGoesTwentyFramesAfterTheLastTouch) {
  ItemWorld t;
  global.madera = 10;
  global.lenar = 2;
  lena* w = t.world.create<lena>(100, 100);
  int id = w->id;
  EXPECT_EQ(global.madera, 11);
  EXPECT_NE(t.store_text().find("madera=11"), std::string::npos);
  EXPECT_NE(t.store_text().find("lenar=2"), std::string::npos);
  t.run(100);
  EXPECT_TRUE(t.world.exists(id)) << "untouched wood stays";
  still_player* p = t.player(104, 92);
  // Longer than the 20 frames the wood lasts after a touch, so it survives only if touching keeps
  // starting that time over. The count runs from the moment the player is moved away.
  t.run(30);
  EXPECT_TRUE(t.world.exists(id)) << "still touched";
  p->x = 400;
  t.run(19);
  EXPECT_TRUE(t.world.exists(id));
  t.run(1);
  EXPECT_FALSE(t.world.exists(id));
  EXPECT_EQ(global.madera, 11) << "touching adds nothing more";
}

TEST(Pickup, AFailedWriteKeepsTheCountAndTheOldStoreAndSaysSoOnce) {
  ItemWorld t;
  // A store larger than the disk has room left for, with what it already holds.
  std::string old = "[Recursos]\nsmile=7\npiedra=2\nmadera=40\n";
  // The 400 lines take the store to nearly 4000 bytes, well over the 2000 allowed below, so
  // rewriting it in full cannot succeed.
  for (int i = 0; i < 400; ++i) old += "nota" + std::to_string(i) + "=1\n";
  std::ofstream(t.dir / "recursos2.ini") << old;
  global.piedra = 2;
  t.world.create<piedra>(300, 300);
  t.player(304, 292);
  struct rlimit was;
  ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &was), 0);
  // Going over the file size limit raises SIGXFSZ, which ends the process by default. With the
  // signal ignored, the write returns an error that the game can handle.
  auto handler = signal(SIGXFSZ, SIG_IGN);
  struct rlimit small = was;
  // Only the soft limit is lowered; the hard limit stays, so the old value can be set again
  // afterwards.
  small.rlim_cur = 2000;  // the disk is full
  ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
  testing::internal::CaptureStderr();
  t.run(1);
  std::string err = testing::internal::GetCapturedStderr();
  // Limit and signal handler belong to the whole process, so both are restored before the checks,
  // and a failed expectation cannot leave later tests with them.
  setrlimit(RLIMIT_FSIZE, &was);
  signal(SIGXFSZ, handler);
  EXPECT_EQ(global.piedra, 5) << "the stone is in play";
  // Comparing the whole text also catches a store cut off in the middle of the failed write.
  EXPECT_EQ(t.store_text(), old) << "the store keeps what it held";
  size_t said = 0;
  for (size_t at = err.find("recursos2.ini"); at != std::string::npos;
       at = err.find("recursos2.ini", at + 1))
    ++said;
  EXPECT_EQ(said, 1u) << err;
}

}  // namespace
}  // namespace pelko::test
