// Every global of the game with its start value. The persistent controller
// sets the first group, init_globals() the game-state group, the resource
// store the resource group.
#pragma once
#include <nlohmann/json.hpp>
#include <string>

namespace pk {
struct Font;
}

namespace pelko {

struct Globals {
  // Set by the persistent controller (never reset by init_globals).
  double gw = 384, gh = 216;
  double controles_tactiles = 1;
  double norva_style = 0;
  double modo_noche = 0;
  double shadows_obj = 0.25;
  double apariencia = 2;
  double key_br = 0;
  double shallihold = 0;
  std::string levelmusic;  // sound name
  const pk::Font* font = nullptr;
  const pk::Font* wdigits = nullptr;
  const pk::Font* time_digits_white = nullptr;
  const pk::Font* numbers_start = nullptr;
  std::string directorio;      // working folder, ends with a separator
  std::string edit_load_name;  // level to open in the editor (--edit); "" none

  // From "Settings.dat".
  double lanzar_agarrar = 37, saltar = 38, saltar_spin = 40, pause = 32, jugador = 0;
  double arriba = 87, abajo = 83, izquierda = 65, derecha = 68, w_scale = 1;

  // Game state (init_globals).
  double modojuego = 0;
  double timer = 0;
  double coins = 0;
  double liveleves = 0;
  std::string levelguardabot;
  double lives = 0;
  double score = 0;
  double pelkostart = 0;
  double powerup = 0;
  double reserveitem = 0;
  double checkpoint = -4;
  double checkpoint_x = 0, checkpoint_y = 0;
  std::string checkpointroom = "-4";  // scene name of the checkpoint; "-4" none
  double brontu = 0;
  double flipper = 0;
  double star = 0;

  // Player.
  double vidas = 0;
  double herramienta = 0;

  // Resources and upgrades ("recursos2.ini").
  double madera = 0, piedra = 0, hierro = 0, acero = 0, oro = 0, rubi = 0, diamante = 0;
  double fuego_rojo = 0, fuego_azul = 0, fuego_verde = 0;
  double smile = 0, smiles_kill = 0, lenar = 0, ataque = 0, nivel = 0, nivel_coin = 0;
  double flecha = 1, inicio = 0, cobrar = 0;
  double colectar_coinrojas = 0, colectar_coinrojas2 = 0, tipo_recompensa = 0;

  // Every global by its name, for the state dump.
  void to_json(nlohmann::json& j) const;
};

inline Globals global;

// Key codes live in the globals as numbers (a settings file may hold
// anything): this is the code, or -1 when the number names no key.
int key_code(double v);

// Resets the game-state globals.
void init_globals();

}  // namespace pelko
