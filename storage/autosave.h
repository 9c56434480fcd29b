// The autosaves: one frame after a stage advance (`guardando`) and at the
// pause key (`guardando_pause`), five frames later the live scene is written
// to "2.sav"; the pause autosave then opens the pause menu.
#pragma once
#include "engine/instance.h"

namespace pelko {

inline constexpr const char* kAutosaveName = "2.sav";

// Writes the live scene to "2.sav": true once the file is written. In the
// editor the editor's own restore records are left as they are.
bool write_autosave(pk::World& w);

class guardando : public pk::Instance {
  PK_KIND(guardando, pk::Instance)

 public:
  enum : int { save = 0 };
  void on_create() override;
  void on_timer(int slot) override;
  void on_draw() override;

 protected:
  // In the editor's editing the pause key writes nothing.
  virtual bool writes() const { return true; }
};

class guardando_pause : public guardando {
  PK_KIND(guardando_pause, guardando)

 public:
  void on_destroy() override;

 protected:
  bool writes() const override;
};

}  // namespace pelko
