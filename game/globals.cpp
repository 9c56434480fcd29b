/*
 * Dumps the globals for inspection, turns stored numbers into usable key codes and puts the game
 * state back to its start values. All of it works on the one shared `Globals` layout, so a new
 * member has to be added to the dump by hand, and to the reset if it belongs to the game state.
 */
#include "game/globals.h"

#include "engine/fields.h"
#include "engine/image.h"
#include "engine/input.h"

namespace pelko {

static std::string font_name(const pk::Font* f) { return f ? "font" : ""; }

void Globals::to_json(nlohmann::json& j) const {
  pk::Fields f;
  PK_FIELDS(f, gw, gh, controles_tactiles, norva_style, modo_noche, shadows_obj, apariencia, key_br,
            shallihold, levelmusic, directorio, edit_load_name, lanzar_agarrar, saltar, saltar_spin,
            pause, jugador, arriba, abajo, izquierda, derecha, w_scale, modojuego, timer, coins,
            liveleves, levelguardabot, lives, score, pelkostart, powerup, reserveitem);
  PK_FIELDS(f, checkpoint);
  PK_FIELDS(f, checkpoint_x, checkpoint_y, checkpointroom, brontu, flipper, star, vidas,
            herramienta, madera, piedra, hierro, acero, oro, rubi, diamante, fuego_rojo, fuego_azul,
            fuego_verde, smile, smiles_kill, lenar, ataque, nivel, nivel_coin, flecha, inicio,
            cobrar, colectar_coinrojas, colectar_coinrojas2, tipo_recompensa);
  // Fonts are pointers, so the dump records only whether each is set: a fixed word, or an empty
  // text for null.
  f.add("font", font_name(font));
  f.add("wdigits", wdigits ? "wdigits" : "");
  f.add("time_digits_white", time_digits_white ? "time_digits_white" : "");
  f.add("numbers_start", numbers_start ? "numbers_start" : "");
  j = f.out;
}

// The range is tested before the cast, as converting an out-of-range double to int is undefined.
// NaN fails the test and gives -1; 37.9 gives 37.
int key_code(double v) { return v >= 0 && v < pk::Input::kKeys ? int(v) : -1; }

void init_globals() {
  Globals& g = global;
  g.modojuego = 0;
  g.timer = 0;
  g.coins = 0;
  g.liveleves = 0;
  g.levelguardabot.clear();
  g.lives = 0;
  g.score = 0;
  g.pelkostart = 0;
  g.powerup = 0;
  g.reserveitem = 0;
  g.checkpoint = -4;
  g.checkpoint_x = g.checkpoint_y = 0;
  g.checkpointroom = "-4";
  g.brontu = 0;
  g.flipper = 0;
  g.star = 0;
}

}  // namespace pelko
