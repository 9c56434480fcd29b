// The block family: bumps from below, breaking into shards, contents.
#pragma once
#include <string>

#include "engine/instance.h"

namespace pelko {

class blockparent : public pk::Instance {
  PK_KIND(blockparent, pk::Instance)

 public:
  double ready = 0;    // 0 idle; 1 a bump runs or the block is spent
  int mysolid = 0;     // the solid companion on the block's cell
  std::string tipo;    // shard sprite
  double wings = 0, w_wings = 0;
  double heath = 0;    // durability against the chasing enemy
  double sprout = 0;   // contents code
  int obj_generador = 0;  // the restore record that re-creates this block
  double vida = 5;
  std::string shard;
};

}  // namespace pelko
