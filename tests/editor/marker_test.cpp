// The editor's start marker wears the chosen character.
#include <gtest/gtest.h>

#include "editor/pelko_editor.h"
#include "editor_world.h"
#include "player/forms.h"
#include "game/globals.h"

namespace pelko::test {
namespace {

// The expected names belong to the real art, so the test is skipped without it. Each case gets a
// new editor.
TEST(EditorMarker, ShowsTheChosenCharacterAndCharacterZeroInTheStyleOneLook) {
  if (!shared_assets().find_sprite("dorvan_small_walk")) GTEST_SKIP() << "the art files are not loaded";
  struct Case {
    double jugador, apariencia;
    const char* walk;
    const char* duck;
  };
  // The last two cases differ only in apariencia: jugador 3 shows its own pictures with 2, but the
  // pelko ones ending in _v1 with 1.
  for (Case c : {Case{0, 2, "pelko_small_walk", "pelko_small_duck"},
                 Case{1, 2, "dorvan_small_walk", "dorvan_small_duck"},
                 Case{2, 2, "quillo_small_walk", "quillo_small_duck"},
                 Case{3, 2, "quilloette_small_walk", "quilloette_small_duck"},
                 Case{3, 1, "pelko_small_walk_v1", "pelko_small_duck_v1"}}) {
    SCOPED_TRACE(c.walk);
    EditorWorld e;
    // Set after the scene has started, so one frame must be enough for the marker to change its
    // picture.
    global.jugador = c.jugador;
    global.apariencia = c.apariencia;
    e.run(1);
    pelko_editor* m = e.world.first<pelko_editor>();
    ASSERT_NE(m, nullptr);
    ASSERT_NE(m->sprite_index.get(), nullptr);
    EXPECT_EQ(m->sprite_index.get()->name, c.walk);
    EXPECT_EQ(marker_sprite(e.world.assets, true)->name, c.duck);
  }
}

}  // namespace
}  // namespace pelko::test
