// The advert controller: starts the advertising service, runs the privacy
// consent flow, keeps rewarded adverts ready, shows a banner and an
// interstitial at each scene end, and grants wood for a watched advert. On
// the desktop the service has no adverts, so it grants nothing.
#pragma once
#include "engine/adverts.h"
#include "engine/instance.h"

namespace pelko {

class advert_controller : public pk::Instance {
  PK_KIND(advert_controller, pk::Instance)

 public:
  enum Timer : int { banner = 0 };
  // The rewarded-video unit of this build; phone builds set their own.
  static constexpr const char* rewarded_unit = "pelko-rewarded-video";

  void on_create() override;
  void on_begin_step() override;
  void on_timer(int slot) override;
  void on_step() override;
  void on_scene_end() override;
  void on_draw() override;

  // One answer of the service.
  void answer(const pk::AdAnswer& a);

 private:
  static void load_all();
};

}  // namespace pelko
