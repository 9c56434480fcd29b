// What comes out of a question block: a picture that rises (or slides, when
// the cell above is taken) for 16 px and then becomes its item; pictures of
// things that appear at once are created on the next frame.
#pragma once
#include <string>

#include "engine/instance.h"

namespace pelko {

class powerupsprout : public pk::Instance {
  PK_KIND(powerupsprout, pk::Instance)

 public:
  std::string picture;  // the contents' picture given by the block

  void set_picture(const std::string& name);
  void on_create() override;
  void on_timer(int slot) override;
  void on_draw() override;
  void fields(pk::Fields& f) const override { PK_FIELDS(f, picture); }

 private:
  // Things that appear at once beside the block; true when handled.
  bool release_at_once();
};

}  // namespace pelko
