// The advertising service of phone builds, as the game sees it: requests go
// out at once, answers come back later as events that the game collects once
// per frame. The desktop build has no adverts at all (`NoAdverts`): nothing is
// ever loaded, shown or granted, and nothing touches the network.
#pragma once
#include <string>
#include <vector>

namespace pk {

// What an answer of the service is about. `none` is an answer without a type.
enum class AdEvent {
  none,
  initialised,
  consent_info_updated,
  consent_info_update_failed,
  consent_form_loaded,
  consent_form_load_failed,
  consent_form_shown,  // shown and closed by the player
  consent_form_show_failed,
  interstitial_loaded,
  interstitial_load_failed,
  interstitial_show_failed,
  interstitial_dismissed,
  rewarded_video_loaded,
  rewarded_video_load_failed,
  rewarded_video_show_failed,
  rewarded_video_dismissed,
  rewarded_video_reward,
  rewarded_interstitial_loaded,
  rewarded_interstitial_load_failed,
  rewarded_interstitial_show_failed,
  rewarded_interstitial_dismissed,
  rewarded_interstitial_reward,
  app_open_loaded,
  app_open_show_failed,
  app_open_shown,  // fully shown
};

struct AdAnswer {
  AdEvent type = AdEvent::none;
  std::string reward;  // the reward kind of a reward answer ("madera")
};

class Adverts {
 public:
  virtual ~Adverts() = default;
  virtual void initialise() = 0;
  virtual void set_rewarded_unit(const std::string& unit) = 0;

  virtual void load_rewarded_video() = 0;
  virtual bool rewarded_video_loaded() const = 0;
  virtual void show_rewarded_video() = 0;
  virtual void load_rewarded_interstitial() = 0;
  virtual bool rewarded_interstitial_loaded() const = 0;
  virtual void show_rewarded_interstitial() = 0;
  virtual void load_interstitial() = 0;
  virtual bool interstitial_loaded() const = 0;
  virtual void show_interstitial() = 0;
  virtual void load_app_open() = 0;

  virtual void create_banner() = 0;
  virtual int banner_width() const = 0;  // display pixels
  virtual int banner_height() const = 0;

  virtual void request_consent_update() = 0;
  virtual bool consent_required() const = 0;
  virtual int consent_type() const = 0;
  virtual bool consent_form_available() const = 0;
  virtual void load_consent_form() = 0;
  virtual void show_consent_form() = 0;
  virtual void set_non_personalised() = 0;

  // The answers that arrived since the last call, oldest first.
  virtual std::vector<AdAnswer> take_answers() = 0;
};

// Desktop: no adverts. Every request is dropped and nothing ever answers.
class NoAdverts : public Adverts {
 public:
  void initialise() override {}
  void set_rewarded_unit(const std::string&) override {}
  void load_rewarded_video() override {}
  bool rewarded_video_loaded() const override { return false; }
  void show_rewarded_video() override {}
  void load_rewarded_interstitial() override {}
  bool rewarded_interstitial_loaded() const override { return false; }
  void show_rewarded_interstitial() override {}
  void load_interstitial() override {}
  bool interstitial_loaded() const override { return false; }
  void show_interstitial() override {}
  void load_app_open() override {}
  void create_banner() override {}
  int banner_width() const override { return 0; }
  int banner_height() const override { return 0; }
  void request_consent_update() override {}
  bool consent_required() const override { return false; }
  int consent_type() const override { return 0; }
  bool consent_form_available() const override { return false; }
  void load_consent_form() override {}
  void show_consent_form() override {}
  void set_non_personalised() override {}
  std::vector<AdAnswer> take_answers() override { return {}; }
};

// The service the running game uses; NoAdverts unless a build or a test sets
// another. Never null.
Adverts& adverts();
void set_adverts(Adverts* a);  // null puts back the desktop service

}  // namespace pk
