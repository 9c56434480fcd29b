// What the browser's list and the editor's load list share: the names of the
// level files, shown in pages, and the two page buttons.
#pragma once
#include <string>
#include <vector>

#include "engine/instance.h"

namespace pelko {

class page_button;

class level_list : public pk::Instance {
  PK_KIND(level_list, pk::Instance)

 public:
  std::vector<std::string> my_list;  // the file names, in directory-search order
  double pos = 0;                    // y of the next item in the view
  double page = 0;                   // the page shown, from 0

  // Shows page `p`: the items of the last page go, this page's come.
  void show_page(int p);
  bool has_next() const { return (page + 1) * per_page() < double(my_list.size()); }
  // Turns one page on (+1) or back (-1) from a page button.
  void turn(int by);

  void on_destroy() override;
  void fields(pk::Fields& f) const override { PK_FIELDS(f, my_list, pos, page); }

 protected:
  virtual int per_page() const = 0;
  virtual double first_pos() const = 0;
  virtual pk::Instance* make_item(const std::string& name, double vx, double vy) = 0;
  // Reads the folder and makes the page buttons at their view points.
  void start(double next_x, double next_y, double before_x, double before_y,
             const pk::KindDesc& next, const pk::KindDesc& before);
  std::vector<int> items_;
  int next_ = 0, before_ = 0;
};

// Frame 0 enabled, 1 disabled; pressed while enabled and shown, it turns its
// list's page.
class page_button : public pk::Instance {
  PK_KIND(page_button, pk::Instance)

 public:
  void on_step() override;
  bool enabled() const { return image_index < 0.5; }
  void enable(bool on) { image_index = on ? 0 : 1; }
  int list = 0;  // the list it turns

 protected:
  virtual int direction() const = 0;
  virtual const char* sound() const { return nullptr; }
};

class bt_gb_next : public page_button {
  PK_KIND(bt_gb_next, page_button)

 public:
  void on_create() override;

 protected:
  int direction() const override { return 1; }
};

class bt_gb_before : public page_button {
  PK_KIND(bt_gb_before, page_button)

 public:
  void on_create() override;

 protected:
  int direction() const override { return -1; }
};

class bt_load_next : public page_button {
  PK_KIND(bt_load_next, page_button)

 public:
  void on_create() override;

 protected:
  int direction() const override { return 1; }
  const char* sound() const override;
};

class bt_load_before : public page_button {
  PK_KIND(bt_load_before, page_button)

 public:
  void on_create() override;

 protected:
  int direction() const override { return -1; }
  const char* sound() const override;
};

}  // namespace pelko
