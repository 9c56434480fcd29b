// Pickups of the resource game. Touching one adds its amount to its resource
// and writes the store at once; wood counts the moment it appears (a tree was
// felled) and goes 20 frames after the player last touched it.
#pragma once
#include "engine/instance.h"
#include "game/kind.h"

namespace pelko {

// What every pickup but wood shares; not a kind of its own.
class pickup : public pk::Instance {
 public:
  using Super = pk::Instance;
  void on_create() override;
  static void contacts(pk::ContactTable& t);

  // The resource, the amount and whether the right-answer sound plays.
  struct Grant {
    Resource resource;
    double amount;
    bool chime;
    const char* picture;
  };
  virtual const Grant& grant() const = 0;

 private:
  void touch_player(pk::Instance&);
};

#define PELKO_PICKUP_(Name)                               \
  class Name : public pickup {                            \
    PK_KIND(Name, pickup)                                 \
                                                          \
   public:                                                \
    const Grant& grant() const override;                  \
  };
PELKO_PICKUP_(smile)
PELKO_PICKUP_(piedra)
PELKO_PICKUP_(hierro)
PELKO_PICKUP_(acero)
PELKO_PICKUP_(oro)
PELKO_PICKUP_(rubi)
PELKO_PICKUP_(diama)
PELKO_PICKUP_(fuego_rojo)
PELKO_PICKUP_(fuego_verde)
PELKO_PICKUP_(fuego_azul)
#undef PELKO_PICKUP_

// Wood from a felled tree.
class lena : public pk::Instance {
  PK_KIND(lena, pk::Instance)

 public:
  enum : int { slot_gone = 0 };
  static constexpr int kLinger = 20;

  void on_create() override;
  void on_timer(int slot) override;
  static void contacts(pk::ContactTable& t);

 private:
  void touch_player(pk::Instance&) { alarm[slot_gone] = kLinger; }
};

// Adds `amount` to a resource and writes its key; a failed write keeps the
// new count in play (the store keeps what it held) and says so once.
void grant_resource(const Resource& r, double amount);

}  // namespace pelko
