// Short notices of the editor's saving and loading: the toast and the busy
// picture.
#pragma once
#include <string>

#include "engine/instance.h"

namespace pelko {

class toast : public pk::Instance {
  PK_KIND(toast, pk::Instance)

 public:
  // What it says; each picture has its place at the bottom of the view.
  enum class Picture {
    saved, loaded, name_missing, replace, no_elements, not_saved, bad_name, not_found, autosave_name
  };
  Picture picture = Picture::saved;
  std::string borrar;  // the file the replace question is about
  double life = 100;   // frames it stays

  void on_create() override;
  void on_timer(int slot) override;
  void on_step() override;
  void on_draw() override;
  void fields(pk::Fields& f) const override;

  // Removes every toast and shows a new one (`life` frames).
  static toast* show(pk::World& w, Picture p, double life = 100);
  double view_x() const;
  // The plate it draws, in scene pixels; a press there answers the question.
  pk::Box plate() const;
  bool pressed() const;
  static const char* name_of(Picture p);
};

// The spinning busy picture at the view's bottom-right corner.
class load_image : public pk::Instance {
  PK_KIND(load_image, pk::Instance)

 public:
  void on_create() override;
  void on_step() override;
  void on_draw() override;
  static load_image* show(pk::World& w);
};

}  // namespace pelko
