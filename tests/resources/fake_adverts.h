// A scripted advertising service: it records every call and answers only what
// the test queues, so each step of the advert flows can be checked.
#pragma once
#include <string>
#include <vector>

#include "engine/adverts.h"

namespace pelko::test {

// Requests append their name to calls, while the const queries and take_answers leave no entry, so
// calls.size() counts requests alone.
struct FakeAdverts : pk::Adverts {
  std::vector<std::string> calls;
  std::vector<pk::AdAnswer> queued;
  // A test sets these by hand. A load request does not raise its flag and a show request does not
  // lower it, so an advert stays ready until the test says otherwise.
  bool video = false, rewarded_inter = false, inter = false, consent_needed = false;

  void initialise() override { calls.push_back("initialise"); }
  void set_rewarded_unit(const std::string& u) override { calls.push_back("unit " + u); }
  void load_rewarded_video() override { calls.push_back("load_rewarded_video"); }
  bool rewarded_video_loaded() const override { return video; }
  void show_rewarded_video() override { calls.push_back("show_rewarded_video"); }
  void load_rewarded_interstitial() override { calls.push_back("load_rewarded_interstitial"); }
  bool rewarded_interstitial_loaded() const override { return rewarded_inter; }
  void show_rewarded_interstitial() override { calls.push_back("show_rewarded_interstitial"); }
  void load_interstitial() override { calls.push_back("load_interstitial"); }
  bool interstitial_loaded() const override { return inter; }
  void show_interstitial() override { calls.push_back("show_interstitial"); }
  void load_app_open() override { calls.push_back("load_app_open"); }
  void create_banner() override { calls.push_back("create_banner"); }
  int banner_width() const override { return 320; }
  int banner_height() const override { return 50; }
  void request_consent_update() override { calls.push_back("request_consent_update"); }
  bool consent_required() const override { return consent_needed; }
  int consent_type() const override { return 0; }
  // Shares its flag with consent_required, so here a form is available exactly when consent is
  // required.
  bool consent_form_available() const override { return consent_needed; }
  void load_consent_form() override { calls.push_back("load_consent_form"); }
  void show_consent_form() override { calls.push_back("show_consent_form"); }
  void set_non_personalised() override { calls.push_back("set_non_personalised"); }
  std::vector<pk::AdAnswer> take_answers() override {
    std::vector<pk::AdAnswer> out;
    // Swapping with an empty vector empties the queue as it is read, so an answer is delivered
    // once and not again on the next frame.
    out.swap(queued);
    return out;
  }

  // Matches the whole entry: the unit is found as "unit " plus its id, not as "unit".
  int count(const std::string& call) const {
    int n = 0;
    for (const std::string& c : calls) n += c == call;
    return n;
  }
};

// Puts the fake in place for the life of a test.
struct UseAdverts {
  // Only the address is passed on, so the fake has to be declared before this object and outlive
  // it.
  explicit UseAdverts(pk::Adverts& a) { pk::set_adverts(&a); }
  ~UseAdverts() { pk::set_adverts(nullptr); }
};

}  // namespace pelko::test
