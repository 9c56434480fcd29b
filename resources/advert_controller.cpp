/*
 * Drives the advertising service by its answers: on_create starts it, on_begin_step takes the
 * waiting answers, and answer() turns each into the next request or a reward. Consent is settled
 * before the first group of adverts is loaded. After that, an advert that was closed or failed to
 * show is followed by a request for another of its type. Taps and scene ends ask for adverts to be
 * shown.
 */
#include "resources/advert_controller.h"

#include "editor/common.h"
#include "engine/assets.h"
#include "engine/mathx.h"
#include "engine/world.h"
#include "game/families.h"
#include "game/globals.h"

namespace pelko {

PK_DEFINE_KIND(advert_controller)

void advert_controller::on_create() {
  pk::Adverts& ads = pk::adverts();
  ads.initialise();
  ads.set_rewarded_unit(rewarded_unit);
  // The first banner comes one step later; on_timer then repeats it every 15 seconds, which is 900
  // steps at 60 frames a second.
  alarm[banner] = 1;
  set_sprite("spr_advert_controller");
}

// Called from each end of the consent flow. Interstitials are not in this group; on_scene_end
// makes the first request for them.
void advert_controller::load_all() {
  pk::Adverts& ads = pk::adverts();
  ads.load_rewarded_video();
  ads.load_rewarded_interstitial();
  ads.load_app_open();
}

void advert_controller::on_timer(int slot) {
  if (slot != banner) return;
  pk::adverts().create_banner();
  alarm[banner] = int(15 * world->fps);
}

void advert_controller::on_begin_step() {
  for (const pk::AdAnswer& a : pk::adverts().take_answers()) answer(a);
}

void advert_controller::answer(const pk::AdAnswer& a) {
  pk::Adverts& ads = pk::adverts();
  using E = pk::AdEvent;
  switch (a.type) {
    case E::initialised:
      ads.request_consent_update();
      break;
    case E::consent_info_updated:
      if (ads.consent_required())
        ads.load_consent_form();
      else
        load_all();
      break;
    // A failure anywhere in the consent flow still leads to adverts, but non-personalised ones.
    // The setting is made before load_all so that it is in place when the requests go out.
    case E::consent_info_update_failed:
    case E::consent_form_load_failed:
    case E::consent_form_show_failed:
      ads.set_non_personalised();
      load_all();
      break;
    case E::consent_form_loaded:
      ads.show_consent_form();
      break;
    case E::consent_form_shown:
      load_all();
      break;
    case E::interstitial_show_failed:
    case E::interstitial_dismissed:
      ads.load_interstitial();
      break;
    case E::rewarded_video_show_failed:
    case E::rewarded_video_dismissed:
      ads.load_rewarded_video();
      break;
    case E::rewarded_interstitial_show_failed:
    case E::rewarded_interstitial_dismissed:
      ads.load_rewarded_interstitial();
      break;
    case E::app_open_show_failed:
    case E::app_open_shown:
      ads.load_app_open();
      break;
    // Rewards raise the wood in play; the next write of "madera" stores it.
    case E::rewarded_video_reward:
      // With global.lenar at 4 this adds 20 wood, and the rewarded interstitial below adds 40.
      if (a.reward == "madera") global.madera += global.lenar * 5;
      break;
    case E::rewarded_interstitial_reward:
      global.madera += global.lenar * 10;
      break;
    default:
      break;
  }
}

void advert_controller::on_step() {
  // When no advert is ready the tap only starts a load, so it takes a later tap to show one.
  if (!world->input.button_pressed() || !pointer_over(*world, *this)) return;
  pk::Adverts& ads = pk::adverts();
  if (ads.rewarded_interstitial_loaded())
    ads.show_rewarded_interstitial();
  else
    ads.load_rewarded_interstitial();
  x = 100;
}

void advert_controller::on_scene_end() {
  pk::Adverts& ads = pk::adverts();
  // The load is requested whether or not something was shown, so the first scene end, with nothing
  // loaded yet, prepares the advert for a later one.
  if (ads.interstitial_loaded()) ads.show_interstitial();
  ads.load_interstitial();
}

void advert_controller::on_draw() {
  // The service's state is a developer's display, shown only with the frame
  // rate line on; a player never sees it.
  const controllerparent* pc = world->first<controllerparent>();
  if (!pc || pc->showfps != 1) return;
  pk::Adverts& ads = pk::adverts();
  pk::Draw& d = world->draw;
  // The font belongs to the shared draw state, so it is put back before the method ends.
  const pk::Font* saved = d.font;
  if (global.font) d.font = global.font;
  auto flag = [](bool b) { return std::string(b ? "1" : "0"); };
  d.text(70, y + 70, ads.consent_form_available() ? "Consent available" : "Consent unavailable");
  d.text(70, y + 105, "Interstitial_isLoaded: " + flag(ads.interstitial_loaded()));
  d.text(70, y + 140, "RewardedVideoAd_isLoaded: " + flag(ads.rewarded_video_loaded()));
  d.text(70, y + 175,
         "RewardedInterstitialAd_isLoaded: " + flag(ads.rewarded_interstitial_loaded()));
  // A screen size of 0 is replaced by 1 to keep the divisions below defined. The banner is
  // converted from screen to scene units: 320 wide on a 1280 screen in a 640 scene shows as 160.
  const double sw = world->gfx.screen_w() > 0 ? world->gfx.screen_w() : 1;
  const double sh = world->gfx.screen_h() > 0 ? world->gfx.screen_h() : 1;
  d.text(70, y + 210,
         "Banner size: W=" + pk::num_text(ads.banner_width() * world->scene_width / sw) +
             ", H=" + pk::num_text(ads.banner_height() * world->scene_height / sh));
  d.font = saved;
  draw_self();
}

}  // namespace pelko
